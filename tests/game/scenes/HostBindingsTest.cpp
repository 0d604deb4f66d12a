// The host-binding table against the game's real scenes: every row holds in every scene and every
// row's class stands in one of them; a row whose class carries another name is reported.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "game/host/HostBinding.h"
#include "game/host/hNetworkMessage.h"
#include "game/scenes/HostBindings.h"
#include "game/services/CrossManager.h"
#include "game/services/MoreManager.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"

using game::HostBinding;
using game::HostBindings;

namespace {

// A screen of this test's own, bound under its right name and under a wrong one.
struct ScoreLabel : hf::Component {
    std::vector<std::string> shown;
    void Show(const std::string& text) { shown.push_back(text); }
};

constexpr HostBinding kFixtureRows[] = {
    HostBinding::entryPoint<&ScoreLabel::Show>("ScoreLabel", "Show", HostBinding::Text::One),
    HostBinding::screenMethod<&ScoreLabel::Show>("ScoreLable", "Show", HostBinding::Text::One),
};

}  // namespace

TEST(HostBindingsTest, EveryRowHoldsInEverySceneAndEachClassStandsInOne) {
    testing_support::GameHarness h;
    const auto rows = HostBindings::rows();
    std::vector<bool> seenAnywhere(rows.size(), false);
    for (int number : {game::Scene_Intro, game::Scene_Agree, game::Scene_Gdpr, game::Scene_MoreGames,
                       game::Scene_MainMenu, game::Scene_InGame, game::Scene_Multi}) {
        h.load(number);  // built, not yet stepped: the intro and the agreement move on by themselves
        ASSERT_EQ(h.engine().scenes().current(), number);
        // The service managers are made on the host's first call to them.
        game::CrossManager::Instance(h.scene());
        game::MoreManager::Instance(h.scene());
        std::vector<bool> seen;
        const std::vector<std::string> problems = HostBindings::check(h.scene(), rows, &seen);
        EXPECT_TRUE(problems.empty()) << "scene " << number << ": " << problems.front();
        for (std::size_t i = 0; i < rows.size(); ++i) seenAnywhere[i] = seenAnywhere[i] || seen[i];
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_TRUE(seenAnywhere[i]) << rows[i].className << "." << rows[i].method << ": no scene holds its class";
}

TEST(HostBindingsTest, ARowNamingItsClassWronglyIsReportedAndNeverRuns) {
    testing_support::GameHarness h{testing_support::HarnessOptions{.registerGameScenes = false}};
    ScoreLabel& label = h.scene().createObject("score").addComponent<ScoreLabel>();

    std::vector<bool> seen;
    const std::vector<std::string> problems = HostBindings::check(h.scene(), kFixtureRows, &seen);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("ScoreLable.Show"), std::string::npos) << problems[0];
    EXPECT_NE(problems[0].find("ScoreLabel"), std::string::npos) << problems[0];
    EXPECT_EQ(seen, (std::vector<bool>{true, true}));

    // Bound anyway, the broken screen method finds nothing by its name; the sound row runs.
    game::hNetworkMessage& bridge = game::hNetworkMessage::getInstance(h.scene());
    bridge.bind(kFixtureRows);
    EXPECT_EQ(bridge.entryPoints().invoke(h.scene(), {"ScoreLabel", "Show", "7"}), game::EntryPoints::Result::Ran);
    EXPECT_FALSE(bridge.screenMethods().call(h.scene(), "ScoreLable", "Show", std::string("8")));
    EXPECT_EQ(label.shown, (std::vector<std::string>{"7"}));
}

TEST(HostBindingsTest, EveryEntryPointComesOnceInTheProtocolsOrder) {
    const auto names = HostBindings::entryPoints();
    ASSERT_EQ(names.size(), 38u);
    EXPECT_EQ(names.front(), (std::pair<std::string, std::string>{"hNetworkMessage", "NativeMultiMsg"}));
    EXPECT_EQ(names.back(), (std::pair<std::string, std::string>{"MoreManager", "NativeInstallPackage"}));
    for (const auto& [cls, method] : names)
        EXPECT_TRUE(HostBindings::isEntryPoint(cls, method)) << cls << "." << method;
}
