#pragma once
// InputScript: scripted touches for a run, one a line: "FRAME down|move|up X Y" with X, Y in
// 720x1280 reference pixels, origin bottom left (decimal numbers; NaN and infinity refused).
// Blank lines and lines starting with '#' are skipped. The program feeds each event into Input just before its frame
// runs.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct InputEvent {
    enum class Kind { Down, Move, Up };
    long long frame = 0;
    Kind kind = Kind::Down;
    float x = 0, y = 0;
};

class InputScript {
public:
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // Parses the text; on failure returns the message (naming the line) and leaves `out` empty.
    static std::optional<std::string> parse(const std::string& text, std::vector<InputEvent>& out);
    static std::optional<std::string> load(const std::string& file, std::vector<InputEvent>& out);
};

}  // namespace app
