/*
 * Turns service answers into a JSON tree and reads members as text, reporting bad input through
 * empty results.
 */
#include "game/services/JSONParser.h"

#include "engine/core/Log.h"

namespace game {

std::optional<nlohmann::json> JSONParser::Read(const std::string& strJson) {
    // With exceptions switched off, a syntax error comes back as a discarded value.
    nlohmann::json root = nlohmann::json::parse(strJson, nullptr, false);
    if (root.is_discarded()) {
        hf::Log::info("services", "answer is not JSON");
        return std::nullopt;
    }
    return root;
}

bool JSONParser::hasMembers(const nlohmann::json& root) {
    return root.is_object() && !root.empty();
}

std::optional<std::string> JSONParser::text(const nlohmann::json& object, const char* name) {
    if (!object.is_object()) return std::nullopt;
    auto it = object.find(name);
    if (it == object.end()) return std::nullopt;
    // Strings must be taken before dump(), which would put quotes around them; a number 5 becomes
    // "5".
    if (it->is_string()) return it->get<std::string>();
    if (it->is_null()) return std::string();
    return it->dump();
}

bool JSONParser::blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

}  // namespace game
