#pragma once
// VersusFixture: a headless game on the main menu with the real versus scene, a recording host
// link and helpers to call the host's entry points, start a match and run it to its result.

#include "../menu/MenuFixture.h"
#include "engine/core/SceneManager.h"
#include "game/host/HostScript.h"
#include "game/host/HostScriptPlayer.h"
#include "game/play/GoalInCheck.h"
#include "game/versus/EnemyScoreView_m.h"
#include "game/versus/MultiManager.h"

namespace versus_test {

class VersusFixture : public menu_test::MenuFixture {
protected:
    static constexpr const char* kStages = "SafeArea/MultiWindow/MultiStageButtons/MultiStage";

    // The main menu on its versus tab.
    void openVersusTab() {
        open();
        ASSERT_TRUE(h.click("SafeArea/Tabs/MultiTabBt"));
        link->clear();
    }
    // A host call as the host makes it (through the registry, now).
    game::EntryPoints::Result host(const std::string& object, const std::string& method,
                                   std::optional<std::string> text = std::string()) {
        return bridge.entryPoints().invoke(h.scene(), {object, method, std::move(text)});
    }
    game::EntryPoints::Result hostBridge(const std::string& method, std::optional<std::string> text = std::string()) {
        return host("hNetworkMessage", method, std::move(text));
    }
    // A match of `kind` as a stage button and the host's start leave it: parameters written, the
    // stake taken, the versus scene loaded (no frame yet).
    void loadMatch(int kind, bool computer = true) {
        store.iStageKind = kind;
        store.fLeftTime = 45;
        store.fRimSpeed = 0.5f;
        store.bIsAI = computer;
        ASSERT_TRUE(bridge.TakeMultiStake());
        h.load(game::Scene_Multi);
    }
    game::MultiManager* manager() { return h.scene().findObjectOfType<game::MultiManager>(true); }
    game::GoalInCheck& goal() {
        auto* counter = h.scene().findObjectOfType<game::GoalInCheck>(true);
        EXPECT_NE(counter, nullptr);
        return *counter;
    }
    game::EnemyScoreView_m* enemy() { return h.scene().findObjectOfType<game::EnemyScoreView_m>(true); }
    // Runs until the match clock runs (camera flight, then the start pad).
    void runToClock() {
        for (int i = 0; i < 600 && !store.bTimeCountStart; ++i) h.step();
        ASSERT_TRUE(store.bTimeCountStart);
    }
    // Runs until the result screen is shown.
    void runToResult(int maxFrames = 4000) {
        for (int i = 0; i < maxFrames && !h.shown("ResultPanel_m"); ++i) h.step();
        ASSERT_TRUE(h.shown("ResultPanel_m"));
    }
    // The versus scene is the one on screen.
    bool inMatch() { return h.scene().findObjectOfType<game::MultiManager>() != nullptr; }
    bool inMenu() { return h.scene().findObjectOfType<game::StageSelectManager>() != nullptr; }
    int count(const std::string& message) {
        return static_cast<int>(std::count(sent().begin(), sent().end(), message));
    }
    // Attaches host calls "FRAME Object.Method text" counted from now.
    void attachHostScript(const std::string& script) {
        std::string error;
        auto parsed = game::HostScript::Parse(script, &error);
        ASSERT_TRUE(parsed) << error;
        game::HostScriptPlayer::Attach(h.engine(), *parsed);
    }
};

}  // namespace versus_test
