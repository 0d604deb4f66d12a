#pragma once
// PlayerText: the checks of what one player's game says about itself before any other game shows
// it: names, country codes and the header of a picture. Used by the match server on what it takes
// in and by the game's client on what the server passes on.

#include <string>
#include <string_view>

namespace protocol {

class PlayerText {
public:
    // Valid UTF-8 without control characters, blanks trimmed, at most kMaxNameChars characters;
    // stray bytes and control characters are dropped. Empty when nothing is left.
    static std::string cleanName(std::string_view raw);
    // A two-letter lowercase country code as the game's flags name them, or "none".
    static std::string cleanCountry(std::string_view raw);
    // Whether `bytes` start with a PNG header of a size from 1 to kMaxPictureSide a side (read
    // before any decoding, so a small file cannot unpack into a huge picture).
    static bool plausiblePng(std::string_view bytes);
    // Length of the UTF-8 sequence at s[i], or 0 when it is not a valid one (no overlong forms,
    // surrogates or code points past U+10FFFF).
    static std::size_t utf8Length(std::string_view s, std::size_t i);
};

}  // namespace protocol
