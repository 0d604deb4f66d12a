/*
 * Steps through text one character at a time. charLength() judges the bytes at one position, and
 * the other methods advance by its answer, each choosing what to do with a 0.
 */
#include "engine/core/Utf8.h"

namespace hf {

// Needs i to be less than text.size(), since the first byte is read unchecked.
std::size_t Utf8::charLength(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const std::size_t left = text.size() - i;
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) return 1;
    // Ranges of the second byte that keep out overlong forms, surrogates and values past U+10FFFF.
    std::size_t length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII characters.
    if (b0 >= 0xC2 && b0 <= 0xDF) {
        length = 2;
    } else if (b0 >= 0xE0 && b0 <= 0xEF) {
        length = 3;
        if (b0 == 0xE0) lo = 0xA0;
        if (b0 == 0xED) hi = 0x9F;
    } else if (b0 >= 0xF0 && b0 <= 0xF4) {
        length = 4;
        if (b0 == 0xF0) lo = 0x90;
        if (b0 == 0xF4) hi = 0x8F;
    } else {
        return 0;
    }
    if (left < length) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return length;
}

bool Utf8::valid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = charLength(text, i);
        if (n == 0) return false;
        i += n;
    }
    return true;
}

std::string Utf8::sanitize(std::string_view text) {
    if (valid(text)) return std::string(text);
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = charLength(text, i);
        if (n == 0) {
            out += "\xEF\xBF\xBD";
            // Skips just one byte, so good text after a broken start survives: E2 82 41 becomes
            // two U+FFFD and then "A".
            ++i;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::string Utf8::truncate(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) return std::string(text);
    std::size_t end = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t n = charLength(text, i);
        // Counts an invalid byte as one character; it is kept as it is, not mended.
        if (n == 0) n = 1;
        // With the bytes 61 C3 A9 and a limit of 2, the second character would end at 3, so only
        // "a" is returned.
        if (i + n > maxBytes) break;
        i += n;
        end = i;
    }
    return std::string(text.substr(0, end));
}

}  // namespace hf
