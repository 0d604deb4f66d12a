#pragma once
// LangText: a text element of the channel shell that shows one key of the two-language table
// (LocalizationManager), with "@@" as a line break. It reads the table when first shown and on
// refresh(); an absent key leaves the scene's text.

#include <string>

#include "engine/core/Component.h"

namespace game {

class LangText : public hf::Component {
public:
    LangText() = default;
    explicit LangText(std::string tableKey) : key(std::move(tableKey)) {}

    std::string key;
    void refresh();

protected:
    void awake() override { refresh(); }
};

}  // namespace game
