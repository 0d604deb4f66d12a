#pragma once
// TextPrompt: asks the person for a line of text with the platform's own dialog, for devices
// without a keyboard (the page on a phone, whose browser shows its prompt and on-screen
// keyboard). The desktop has none: its text fields take the typed keys instead.

#include <optional>
#include <string>

namespace hf {

class TextPrompt {
public:
    static constexpr int kMaxBytes = 255;  // a longer answer is cut (on a character boundary)

    // Whether this platform has such a dialog.
    static bool available();
    // Shows the dialog with `question`, the field prefilled with `current`; the text entered, or
    // empty when the person cancelled or there is no dialog. Blocks until answered.
    static std::optional<std::string> ask(const std::string& question, const std::string& current);
};

}  // namespace hf
