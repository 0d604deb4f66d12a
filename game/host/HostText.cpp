/*
 * Splits and bounds host texts. AtBoundary repairs and caps a whole text as it comes in, while
 * Field repairs and shortens one piece before it is kept or shown, so a cut by byte position
 * leaves no broken character in the result.
 */
#include "game/host/HostText.h"

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"

namespace game {

std::vector<std::string> HostText::Split(std::string_view text, char separator) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = text.find(separator, start);
        if (bar == std::string_view::npos) {
            // After a trailing separator start equals the size, so "a|" ends with an empty field.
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
    // Measured after the repair, because a replaced byte can grow to the three bytes of U+FFFD.
    if (checked.size() > kMaxText) {
        hf::Log::warn("host", entryPoint + ": a text of " + std::to_string(checked.size()) + " bytes cut to " +
                                  std::to_string(kMaxText));
        checked = hf::Utf8::truncate(checked, kMaxText);
    }
    return checked;
}

// The repaired text is valid, so the method calls itself at most once.
std::string HostText::Field(const char* what, std::string_view text, std::size_t maxBytes) {
    // A field cut out of a checked text by byte position may start inside a character: mended here.
    if (!hf::Utf8::valid(text)) return Field(what, hf::Utf8::sanitize(text), maxBytes);
    if (text.size() <= maxBytes) return std::string(text);
    hf::Log::warn("host", std::string(what) + " longer than " + std::to_string(maxBytes) + " bytes; shortened");
    return hf::Utf8::truncate(text, maxBytes);
}

}  // namespace game
