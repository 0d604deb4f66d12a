#pragma once
// JSONParser: reads the maker services' answers (nlohmann_json). Callers read members through
// their text form and convert numbers from text themselves.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

class JSONParser {
public:
    // The parsed tree, or none (logged) for text that is not JSON.
    static std::optional<nlohmann::json> Read(const std::string& strJson);
    // Whether the value is an object with at least one member.
    static bool hasMembers(const nlohmann::json& root);
    // A member's text form: strings as they are, numbers and flags as written, null as "";
    // none when the member is missing (or the value is no object).
    static std::optional<std::string> text(const nlohmann::json& object, const char* name);
    // Blank, after trimming spaces.
    static bool blank(const std::string& text);
};

}  // namespace game
