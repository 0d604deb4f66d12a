// The player's own name on the three versus screens when the host never sent one: the waiting
// panel, the match's scoreboard and the result show the same fallback (the name set in the
// settings, else "Player"), and a name the host sends replaces it on all three.

#include "VersusFixture.h"
#include "engine/platform/Settings.h"

namespace versus_test {

class VersusNameFallback : public VersusFixture {
protected:
    // The three names of one computer match, from the versus button to the result.
    std::vector<std::string> namesShown() {
        store.iCoin = 5000;
        openVersusTab();
        EXPECT_TRUE(click(kStages + std::string("1")));
        attachHostScript("0 StageSelectManager.MultiAIModeStart\n");
        h.step(3);
        std::vector<std::string> names{text("MultiWaitingPanel/Box/MySide/MyName")};
        for (int i = 0; i < 15 * 60 && !inMatch(); ++i) h.step();
        EXPECT_TRUE(inMatch());
        h.step();
        names.push_back(text("ScoreBoard/MySide/MyName"));
        store.fLeftTime = 0.3f;
        runToClock();
        store.fLeftTime = 0.3f;
        runToResult();
        names.push_back(text("ResultPanel_m/Box/MySide/Name"));
        return names;
    }
};

TEST_F(VersusNameFallback, WithoutAHostNameEveryScreenShowsTheSameFallback) {
    store.sMyName.clear();
    EXPECT_EQ(namesShown(), (std::vector<std::string>{"Player", "Player", "Player"}));
}

TEST_F(VersusNameFallback, TheSettingsNameStandsInOnEveryScreen) {
    store.sMyName.clear();
    h.engine().settings().setString("player.name", "Sam");
    EXPECT_EQ(namesShown(), (std::vector<std::string>{"Sam", "Sam", "Sam"}));
}

TEST_F(VersusNameFallback, AHostNameReplacesItOnEveryScreen) {
    h.engine().settings().setString("player.name", "Sam");
    hostBridge("PlayerName", "Alexandra");
    EXPECT_EQ(namesShown(), (std::vector<std::string>{"Alexan...", "Alexand...", "Alexandra"}));
}

}  // namespace versus_test
