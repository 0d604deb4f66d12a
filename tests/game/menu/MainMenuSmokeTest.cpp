// The main menu builds, runs frames and shows its counters and version.

#include "MenuFixture.h"

namespace menu_test {

using MainMenuSmoke = MenuFixture;

TEST_F(MainMenuSmoke, OpensWithCountersAndVersion) {
    store.iCoin = 1234567;
    open();
    h.step(5);
    EXPECT_EQ(h.engine().scenes().current(), game::Scene_MainMenu);
    EXPECT_EQ(text("SafeArea/TopBar/CoinBox/CoinText"), "1,234,567");
    EXPECT_EQ(text("SafeArea/TopBar/DiaBox/DiaText"), "100");
    EXPECT_EQ(text("SafeArea/BottomBar/VersionText"), "v 1.0.0");
    store.iDiamond = 9876;
    h.step();
    EXPECT_EQ(text("SafeArea/TopBar/DiaBox/DiaText"), "9,876");
}

}  // namespace menu_test
