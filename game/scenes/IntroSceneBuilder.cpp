#include "game/scenes/IntroSceneBuilder.h"

#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/scenes/IntroManager.h"
#include "game/scenes/MainMenuSceneBuilder.h"
#include "game/services/JSONLoader.h"

namespace game {

namespace {

// The splash shown while the intro waits: the menu's backdrop with the title in the middle.
constexpr const char* kBackdrop = "UI/0_main/bg_main";
constexpr const char* kTitle = "UI/0_main/bg_title";
constexpr hf::Vec2 kTitleSize{440, 220};

}  // namespace

void IntroSceneBuilder::build(hf::Scene& scene) {
    hf::GameObject& intro = scene.createObject("Intro");
    intro.addComponent<IntroManager>();
    scene.createObject("JSONLoader").addComponent<JSONLoader>();  // the push-topic file, when a host is set

    hf::GameObject& canvas = scene.createObject("Canvas");
    canvas.addComponent<hf::Canvas>();
    hf::GameObject& backdrop = scene.createObject("Backdrop", &canvas);
    auto& backRect = backdrop.addComponent<hf::RectTransform>();
    backRect.anchorMin = {0, 0};
    backRect.anchorMax = {1, 1};
    backRect.sizeDelta = {0, 0};
    backdrop.addComponent<hf::Image>().setSprite(kBackdrop);
    hf::GameObject& title = scene.createObject("Title", &backdrop);
    auto& titleRect = title.addComponent<hf::RectTransform>();
    titleRect.sizeDelta = kTitleSize;  // centred by the default point anchor
    titleRect.anchoredPosition = {0, 80};
    title.addComponent<hf::Image>().setSprite(kTitle);
    MainMenuSceneBuilder::prefetchPictures(scene);
}

}  // namespace game
