#pragma once
// SCENENUM: the game's scenes by number, as the scene manager opens them.

namespace game {

enum SCENENUM : int {
    Scene_Intro = 0,
    Scene_Agree = 1,
    Scene_MoreGames = 2,
    Scene_MainMenu = 3,
    Scene_InGame = 4,
    Scene_Multi = 5,
    Scene_Gdpr = 6,
};

}  // namespace game
