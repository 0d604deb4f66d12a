/*
 * Turns untrusted bytes into text that can be shown, and judges a picture by its first 33 bytes
 * without decoding it. cleanName walks its input one UTF-8 sequence at a time, with utf8Length
 * deciding what is valid. The functions keep no state.
 */
#include "protocol/PlayerText.h"

#include <cstdint>

#include "protocol/MatchProtocol.h"

namespace protocol {

namespace {

// The caller makes sure that at + 4 bytes exist. The cast stops bytes from 0x80 up from
// sign-extending; 00 00 04 00 gives 1024.
std::uint32_t bigEndian(std::string_view s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

}  // namespace

// i must be below s.size(), since the lead byte is read before any bounds check.
std::size_t PlayerText::utf8Length(std::string_view s, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (len == 0 || i + len > s.size()) return 0;
    for (std::size_t k = 1; k < len; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // C0 and C1 could only encode values under 0x80, which have a one-byte form.
    if (len == 2 && c < 0xC2) return 0;
    if (len == 3) {
        const unsigned char n = byte(i + 1);
        if ((c == 0xE0 && n < 0xA0) || (c == 0xED && n >= 0xA0)) return 0;
    }
    if (len == 4) {
        const unsigned char n = byte(i + 1);
        if ((c == 0xF0 && n < 0x90) || c > 0xF4 || (c == 0xF4 && n >= 0x90)) return 0;
    }
    return len;
}

std::string PlayerText::cleanName(std::string_view raw) {
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < raw.size() && chars < kMaxNameChars;) {
        const std::size_t len = utf8Length(raw, i);
        if (len == 0) {
            // Skipping a single byte lets the next valid sequence be found right after a stray
            // one.
            ++i;
            continue;
        }
        const unsigned char c = static_cast<unsigned char>(raw[i]);
        // The second case is U+0080 to U+009F, encoded as C2 80 to C2 9F.
        const bool control = (len == 1 && (c < 0x20 || c == 0x7F)) ||
                             (len == 2 && c == 0xC2 && static_cast<unsigned char>(raw[i + 1]) < 0xA0);
        if (!control) {
            out.append(raw.substr(i, len));
            ++chars;
        }
        i += len;
    }
    // Trimming comes after the cut, so leading blanks use up part of the kMaxNameChars.
    const auto first = out.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::string PlayerText::cleanCountry(std::string_view raw) {
    if (raw.size() != 2) return "none";
    std::string out;
    for (char c : raw) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c < 'a' || c > 'z') return "none";
        out += c;
    }
    return out;
}

bool PlayerText::plausiblePng(std::string_view bytes) {
    static constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    // 33 is the signature (8) plus a whole IHDR chunk (4 + 4 + 13 + 4); testing it first keeps the
    // reads at 16 and 20 in range.
    if (bytes.size() < 33 || bytes.substr(0, 8) != kSignature || bytes.substr(12, 4) != "IHDR") return false;
    const std::uint32_t w = bigEndian(bytes, 16), h = bigEndian(bytes, 20);
    const auto side = static_cast<std::uint32_t>(kMaxPictureSide);
    return w >= 1 && h >= 1 && w <= side && h <= side;
}

}  // namespace protocol
