#pragma once
// CountryList: the rules both promotion lists (cross-promotion and the more-games wall) apply to
// the maker's answers: "|"-separated country codes, "empty"/blank/"all" meaning no list, blank
// members read as "empty", and the list of game ids that the promotion is denied to.

#include <string>

namespace game {

class CountryList {
public:
    // Whether the text is a list ("empty", blank or "all" is none).
    static bool isList(const std::string& list);
    // Whether a code of the list matches the country: first two characters, letter case included.
    static bool matches(const std::string& list, const std::string& country);
    // Whether a "|"-separated list of game ids names this game's own id exactly ("empty" or
    // blank names none).
    static bool deniesGame(const std::string& deniedIds, const std::string& ownId);
    // The member's text, or "empty" when blank.
    static std::string orEmpty(const std::string& text);
};

}  // namespace game
