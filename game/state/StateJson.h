#pragma once
// StateJson: a JSON picture of the player-state store, every public field under its own name, for
// the program's --state-out file and for scripted checks. Byte arrays are given as their length.

#include <nlohmann/json.hpp>

namespace game {

class hDataManager;

class StateJson {
public:
    // Every public field of the store keyed by its field name, plus the save counter
    // ("iSaveCount"). Byte arrays (btOppIcon, btMyIcon) appear as their length in bytes.
    static nlohmann::json toJson(const hDataManager& store);
};

}  // namespace game
