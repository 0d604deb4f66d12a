#pragma once
// MainMenuSceneBuilder: builds the main menu (scene 3) for a 720x1280 portrait screen: the
// challenge and versus windows, the stage popup, the shop, the daily reward, gift and host reward
// panels, the two side menus, the popups and counters, all wired to their StageSelectManager.

namespace hf {
class Scene;
}

namespace game {

struct MainMenuSceneBuilder {
    static void build(hf::Scene& scene);
    // Queues the pictures of the menu's first screen (the daily reward popup's too) for the
    // renderer to load while the intro waits.
    static void prefetchPictures(hf::Scene& scene);
};

}  // namespace game
