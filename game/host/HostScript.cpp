/*
 * Turns a script text into a list of timed host calls, or into the first error found. Load reads
 * the file within a size cap and hands its bytes to Parse, which cuts and counts lines, skips
 * blanks and comments, and has parseLine fill one Item for each remaining line. A single bad line
 * rejects the whole script, so a caller never gets part of one.
 */
#include "game/host/HostScript.h"

#include <algorithm>
#include <climits>

#include "engine/core/NumberText.h"
#include "engine/platform/Files.h"

namespace game {

namespace {

bool isBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t") == std::string_view::npos;
}

// Parses one non-blank, non-comment line; returns the reason when malformed.
std::optional<std::string> parseLine(std::string_view line, HostScript::Item& item) {
    // With digits to the very end find_first_not_of gives npos; min turns that into the line's
    // length.
    std::size_t pos = std::min(line.find_first_not_of("0123456789"), line.size());
    if (pos == 0) return "expected a frame number";
    std::optional<int> frame = hf::NumberText::parseInt(line.substr(0, pos), 0, INT_MAX);
    if (!frame) return "frame number out of range";
    if (pos == line.size() || line[pos] != ' ') return "expected a space after the frame number";
    while (pos < line.size() && line[pos] == ' ') ++pos;
    std::size_t nameEnd = line.find(' ', pos);
    std::string_view name =
        line.substr(pos, nameEnd == std::string_view::npos ? std::string_view::npos : nameEnd - pos);
    std::size_t dot = name.find('.');
    if (name.empty()) return "expected Object.Method";
    // Exactly one dot with text on both sides passes: "A.B" does, while ".B", "A." and "A.B.C" do
    // not.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size() ||
        name.find('.', dot + 1) != std::string_view::npos)
        return "expected Object.Method, got \"" + std::string(name) + "\"";
    item.frame = *frame;
    item.call.object = std::string(name.substr(0, dot));
    item.call.method = std::string(name.substr(dot + 1));
    // "5 A.B" leaves the text absent, while "5 A.B " with a trailing space gives a present but
    // empty text.
    if (nameEnd == std::string_view::npos)
        item.call.text.reset();
    else
        item.call.text = std::string(line.substr(nameEnd + 1));
    return std::nullopt;
}

}  // namespace

std::optional<HostScript> HostScript::Parse(std::string_view text, std::string* error) {
    HostScript script;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        ++lineNumber;
        // Files with CRLF line ends would otherwise carry the carriage return into the call's
        // text.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!isBlankLine(line) && line.front() != '#') {
            Item item;
            item.line = lineNumber;
            if (auto reason = parseLine(line, item)) {
                if (error) *error = "line " + std::to_string(lineNumber) + ": " + *reason;
                return std::nullopt;
            }
            script.items_.push_back(std::move(item));
        }
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return script;
}

std::optional<HostScript> HostScript::Load(const std::filesystem::path& path, std::string* error) {
    hf::Files::ReadResult read = hf::Files::read(path, kMaxFileBytes);
    if (!read.ok()) {
        if (error) *error = "cannot read " + path.string() + ": " + read.reason;
        return std::nullopt;
    }
    return Parse(read.bytes, error);
}

}  // namespace game
