/*
 * Builds the agreement page: one controller, a canvas with a panel, and two document boxes made by
 * the same loop from a table. Each box's button calls its own handler on the controller, and its
 * check mark is handed to the controller so that the handler can show or hide it. The loop index
 * ties table order to handler and mark.
 */
#include "game/scenes/AgreeSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/scenes/AgreeScene.h"
#include "game/scenes/UiLayout.h"

namespace game {

namespace {

// Anchors are fractions of the parent, with y = 1 at its top edge, which is why offsets from kTop
// are negative and those from kBottom positive.
constexpr hf::Vec2 kCenter{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0};
constexpr hf::Color kInk{0.12f, 0.16f, 0.28f, 1};

// The two documents, in Korean: the scene is shown to Korean players.
struct Document {
    const char* name;
    const char* title;
    const char* summary;
    const char* agree;
};
// Order matters: build wires entry 0 to the terms of use and entry 1 to personal data. Swapping
// the rows would make each box tick the other document.
const Document kDocuments[2] = {
    {"AgreeUse", "이용약관",
     "게임과 관련 서비스를 이용하는 조건을 정합니다. 게임 안의 코인과 다이아몬드는 게임에서만 "
     "쓸 수 있으며, 부정한 방법으로 얻은 재화는 회수될 수 있습니다.",
     "(필수) 이용약관에 동의합니다"},
    {"AgreeInfo", "개인정보 수집 및 이용",
     "기기 식별자, 국가와 언어, 게임 기록을 게임 진행, 저장, 통계와 다른 게임 소개에 "
     "이용합니다. 정보는 서비스를 제공하는 동안 보관합니다.",
     "(필수) 개인정보 수집 및 이용에 동의합니다"},
};

}  // namespace

void AgreeSceneBuilder::build(hf::Scene& scene) {
    UiLayout ui(scene);
    hf::GameObject& controller = scene.createObject("AgreeScene");
    // Created before the boxes because the click handlers and the mark references below need this
    // instance.
    auto& agree = controller.addComponent<AgreeScene>();

    hf::GameObject& canvas = ui.canvas("UI/0_main/bg_main");
    hf::GameObject& panel = ui.node(canvas, "Panel", kCenter, {0, 0}, {660, 1120});
    ui.image(panel, "UI/7_services/agree_panel");
    hf::GameObject& title = ui.node(panel, "Title", kTop, {0, -70}, {560, 80});
    ui.text(title, "서비스 이용 동의", 44).bold = true;

    for (int i = 0; i < 2; ++i) {
        const Document& d = kDocuments[i];
        // The values are -190 and -590, which puts the boxes at y = -350 and -750. Being 360 high
        // and 400 apart, they leave a gap of 40.
        const float top = -190.0f - i * 400.0f;
        hf::GameObject& box = ui.node(panel, d.name, kTop, {0, top - 160}, {580, 360});
        ui.image(box, "UI/7_services/agree_box");
        hf::GameObject& heading = ui.node(box, "Heading", kTop, {0, -40}, {520, 50});
        ui.text(heading, d.title, 34, kInk).bold = true;
        hf::GameObject& summary = ui.node(box, "Summary", kTop, {0, -160}, {520, 170});
        auto& s = ui.text(summary, d.summary, 26, kInk);
        s.alignment = hf::Text::Alignment::UpperLeft;

        // Both handlers have the same signature, so a member pointer lets one button call serve
        // both boxes.
        void (AgreeScene::*handler)() = i == 0 ? &AgreeScene::agreeUse : &AgreeScene::agreeInfo;
        hf::GameObject& check = ui.buttonNode(box, "CheckBt", kBottom, {-230, 55}, {76, 76}, "UI/7_services/check_box",
                                              UiLayout::onClick(&agree, handler));
        hf::GameObject& mark = ui.node(check, "CheckMark", kCenter, {0, 4}, {76, 76});
        // The mark is as large as the button and lies over it, so it must not catch the clicks
        // meant for the button.
        ui.image(mark, "UI/7_services/check_mark").raycastTarget = false;
        hf::GameObject& label = ui.node(box, "Label", kBottom, {45, 55}, {460, 60});
        auto& l = ui.text(label, d.agree, 26, kInk);
        l.alignment = hf::Text::Alignment::MiddleLeft;
        if (i == 0)
            agree._imgAgreeUse = &mark;
        else
            agree._imgAgreeInfo = &mark;
        // Hidden at first to match the controller's flags, which start as false.
        mark.setActive(false);
    }
    hf::GameObject& hint = ui.node(panel, "Hint", kBottom, {0, 90}, {560, 90});
    ui.text(hint, "두 항목에 모두 동의하면 게임이 시작됩니다.", 26);
}

}  // namespace game
