#pragma once
// OpponentProfile: an opponent's identity as read from a match message, checked field by field.
// Everything in it comes from the network: a name that is too long or a number out of range
// refuses the whole message; the name and country are cleaned before the game sees them.

#include <map>
#include <optional>
#include <string>

namespace host {

struct OpponentProfile {
    static constexpr std::size_t kMaxNameBytes = 64;             // longer names are refused
    static constexpr std::size_t kMaxNameChars = 24;             // a cleaned name is cut to this many characters
    static constexpr std::size_t kMaxPictureBytes = 256 * 1024;  // bigger pictures are dropped unread

    std::string name;
    std::string country = "none";
    int ball = 0, rim = 0, bonus = 0, winRate = 0;
    std::string picture;  // encoded picture bytes as sent; empty when none or dropped

    // The identity from a "hello" entry's fields; nullopt (logged) when a field is refused.
    static std::optional<OpponentProfile> fromFields(const std::map<std::string, std::string>& fields);
    // The fields of a "hello" entry for this identity.
    std::map<std::string, std::string> toFields() const;

    // Valid UTF-8 without control characters, blanks trimmed, at most kMaxNameChars characters.
    static std::string cleanName(const std::string& raw);
    // A two-letter lowercase country code as the flags name them, or "none".
    static std::string cleanCountry(const std::string& raw);
    // A whole number written in plain digits within [low, high].
    static std::optional<int> boundedNumber(const std::string& text, int low, int high);
};

}  // namespace host
