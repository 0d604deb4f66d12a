#pragma once
// CountryList: the rules both promotion lists (cross-promotion and the more-games wall) apply to
// the maker's answers: "|"-separated country codes, "empty"/blank/"all" meaning no list, and
// blank members read as "empty".

#include <string>

namespace game {

class CountryList {
public:
    // Whether the text is a list ("empty", blank or "all" is none).
    static bool isList(const std::string& list);
    // Whether a code of the list matches the country: first two characters, letter case included.
    static bool matches(const std::string& list, const std::string& country);
    // The member's text, or "empty" when blank.
    static std::string orEmpty(const std::string& text);
};

}  // namespace game
