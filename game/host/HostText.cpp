#include "game/host/HostText.h"

#include <climits>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace game {

namespace {
bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
}  // namespace

std::optional<int> HostText::ParseDecimal(std::string_view text) {
    std::size_t begin = 0, end = text.size();
    while (begin < end && isBlank(text[begin])) ++begin;
    while (end > begin && isBlank(text[end - 1])) --end;
    if (begin == end) return std::nullopt;
    bool negative = false;
    if (text[begin] == '+' || text[begin] == '-') {
        negative = text[begin] == '-';
        ++begin;
    }
    if (begin == end) return std::nullopt;
    long long value = 0;
    for (std::size_t i = begin; i < end; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        if (value > static_cast<long long>(INT_MAX) + 1) return std::nullopt;
    }
    if (negative) value = -value;
    if (value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::vector<std::string> HostText::Split(std::string_view text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = text.find(separator, start);
        if (bar == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, bar - start));
        start = bar + 1;
    }
}

std::optional<std::string> HostText::AtBoundary(const std::string& entryPoint, const std::optional<std::string>& text) {
    if (!text) return text;
    std::string checked = hf::Utf8::sanitize(*text);
    if (checked.size() != text->size() || checked != *text)
        hf::Log::warn("host", entryPoint + ": the text held bytes that are not UTF-8; replaced");
    if (checked.size() > kMaxText) {
        hf::Log::warn("host", entryPoint + ": a text of " + std::to_string(checked.size()) + " bytes cut to " +
                                  std::to_string(kMaxText));
        checked = hf::Utf8::truncate(checked, kMaxText);
    }
    return checked;
}

std::string HostText::Field(const char* what, std::string_view text, std::size_t maxBytes) {
    // A field cut out of a checked text by byte position may start inside a character: mended here.
    if (!hf::Utf8::valid(text)) return Field(what, hf::Utf8::sanitize(text), maxBytes);
    if (text.size() <= maxBytes) return std::string(text);
    hf::Log::warn("host", std::string(what) + " longer than " + std::to_string(maxBytes) + " bytes; shortened");
    return hf::Utf8::truncate(text, maxBytes);
}

}  // namespace game
