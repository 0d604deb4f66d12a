/*
 * Holds plain text rules without any state, so the promotion code can apply them in any order.
 */
#include "game/services/CountryList.h"

#include "game/host/HostText.h"
#include "game/services/JSONParser.h"

namespace game {

bool CountryList::isList(const std::string& list) {
    return !(list == "empty" || list == "all" || JSONParser::blank(list));
}

bool CountryList::matches(const std::string& list, const std::string& country) {
    for (const std::string& code : HostText::Split(list, '|'))
        if (code.size() >= 2 && country.size() >= 2 && code.compare(0, 2, country, 0, 2) == 0) return true;
    return false;
}

bool CountryList::deniesGame(const std::string& deniedIds, const std::string& ownId) {
    if (deniedIds == "empty" || JSONParser::blank(deniedIds)) return false;
    for (const std::string& id : HostText::Split(deniedIds, '|'))
        if (id == ownId) return true;
    return false;
}

std::string CountryList::orEmpty(const std::string& text) {
    return JSONParser::blank(text) ? "empty" : text;
}

}  // namespace game
