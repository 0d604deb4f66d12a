#pragma once
// ShareSheet: hands a text to the person for sharing: in the browser's page the system's share
// sheet where the browser has one, else the clipboard; on the desktop the clipboard (SDL's).

#include <string>

namespace hf {

class ShareSheet {
public:
    enum class Outcome {
        Shared,  // the share sheet was opened with the text
        Copied,  // the text is on the clipboard
        Failed,  // neither (logged)
    };
    static Outcome share(const std::string& text);
};

}  // namespace hf
