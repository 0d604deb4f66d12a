#pragma once
// titleNameChange: the main menu's per-language title picture. For Korean and Japanese it shows
// that language's title at the picture's own size; otherwise it hides itself so the title drawn
// beneath shows.

#include "engine/core/Component.h"

namespace game {

class titleNameChange : public hf::Component {
public:
    static constexpr const char* kKoreanTitle = "UI/0_main/bg_title_kr";
    static constexpr const char* kJapaneseTitle = "UI/0_main/bg_title_jp";

protected:
    void awake() override;
};

}  // namespace game
