/*
 * Turns a text of scripted touches into a list of events ordered by frame. load reads the file and
 * passes its bytes to parse, which checks one line at a time and stops at the first bad one.
 * Events gather in a local list that reaches the caller only after the whole text has passed.
 */
#include "app/InputScript.h"

#include <algorithm>
#include <climits>
#include <sstream>

#include "engine/core/NumberText.h"
#include "engine/platform/Files.h"

namespace app {

std::optional<std::string> InputScript::parse(const std::string& text, std::vector<InputEvent>& out) {
    out.clear();
    std::istringstream in(text);
    std::string line;
    int number = 0;
    std::vector<InputEvent> events;
    while (std::getline(in, line)) {
        // Counts blank and comment lines too, so the number in a message matches the one in a text
        // editor.
        ++number;
        // Files with CRLF line ends leave a '\r' after getline, which would otherwise stick to the
        // Y field.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        std::istringstream ls(line);
        std::string frame, kind, x, y, extra;
        ls >> frame >> kind >> x >> y;
        auto bad = [&](const std::string& why) {
            return "input script line " + std::to_string(number) + ": " + why + " ('" + line + "')";
        };
        // Exactly four fields are allowed: an empty y means too few, and anything after it is
        // refused, even a trailing "# note".
        if (y.empty() || (ls >> extra)) return bad("expected FRAME down|move|up X Y");
        InputEvent e;
        std::optional<long long> frameNumber = hf::NumberText::parseInt(frame, 0LL, LLONG_MAX);
        if (!frameNumber) return bad("bad frame number");
        e.frame = *frameNumber;
        if (kind == "down")
            e.kind = InputEvent::Kind::Down;
        else if (kind == "move")
            e.kind = InputEvent::Kind::Move;
        else if (kind == "up")
            e.kind = InputEvent::Kind::Up;
        else
            return bad("the event is down, move or up");
        std::optional<float> px = hf::NumberText::parseFloat(x), py = hf::NumberText::parseFloat(y);
        if (!px || !py) return bad("bad coordinates (decimal numbers)");
        e.x = *px;
        e.y = *py;
        events.push_back(e);
    }
    // Lines may come in any frame order. The sort must be stable: a down and an up both on frame 5
    // keep their written order, or the touch could end before it begins.
    std::stable_sort(events.begin(), events.end(),
                     [](const InputEvent& a, const InputEvent& b) { return a.frame < b.frame; });
    out = std::move(events);
    return std::nullopt;
}

std::optional<std::string> InputScript::load(const std::string& file, std::vector<InputEvent>& out) {
    hf::Files::ReadResult read = hf::Files::read(file, kMaxFileBytes);
    if (!read.ok()) return "cannot read the input script '" + file + "': " + read.reason;
    return parse(read.bytes, out);
}

}  // namespace app
