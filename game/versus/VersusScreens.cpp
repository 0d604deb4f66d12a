/*
 * Fills the bridge's two lookup tables, so that a call arriving as names and text ends in a method
 * of a versus component. Screen methods are keyed by the bridge's own constants, entry points by
 * literal component and method names. Nothing is called here; the handlers receive their component
 * at the time of the call.
 */
#include "game/versus/VersusScreens.h"

#include "game/host/hNetworkMessage.h"
#include "game/menu/StageSelectManager.h"
#include "game/versus/EnemyScoreView_m.h"
#include "game/versus/MultiManager.h"
#include "game/versus/MultiWaitingPanel.h"
#include "game/versus/MultiWaitingRoom.h"
#include "game/versus/ReTryBt_m.h"
#include "game/versus/ResultPanel_m.h"
#include "game/versus/matchingOpp.h"

namespace game {

void VersusScreens::Register(hf::Scene& scene) {
    using B = hNetworkMessage;
    hNetworkMessage& bridge = hNetworkMessage::getInstance(scene);
    ComponentMethods& screens = bridge.screenMethods();
    // A lambda is used where the text needs converting first. Only the exact text "true" shows the
    // button; a missing text or any other spelling hides it. The cast skips a component of another
    // type.
    screens.add(B::kWaitingPanel, B::kActiveChange, [](hf::Component& c, const ComponentMethods::Text& text) {
        if (auto* panel = dynamic_cast<MultiWaitingPanel*>(&c)) panel->activeChange(text.value_or("") == "true");
    });
    screens.add<matchingOpp>(B::kMatchingOpp, B::kStartMultiPlay, &matchingOpp::StartMultiPlay);
    screens.add<MultiManager>(B::kMultiManager, B::kGetBettingMoney, &MultiManager::GetBettingMoney);
    screens.add<MultiManager>(B::kMultiManager, B::kSetOppExit, &MultiManager::SetOppExit);
    screens.add(B::kMultiManager, B::kMultiEndAgreed, [](hf::Component& c, const ComponentMethods::Text& text) {
        // A missing text reaches the controller as an empty string.
        if (auto* manager = dynamic_cast<MultiManager*>(&c)) manager->MultiEndAgreed(text.value_or(""));
    });
    screens.add<ResultPanel_m>(B::kResultPanel, B::kSetRetryFindBt, &ResultPanel_m::SetRetryFindBt);
    screens.add<EnemyScoreView_m>(B::kEnemyScoreView, B::kStartAI, &EnemyScoreView_m::StartAI);
    screens.add<ReTryBt_m>(B::kReTryBt, B::kSetRecvRematch, &ReTryBt_m::SetRecvRematch);

    EntryPoints& entries = bridge.entryPoints();
    // These strings are the names calls are matched by, so renaming a class or method in the code
    // must leave them unchanged.
    entries.add<StageSelectManager>("StageSelectManager", "WaitingRoomShow", &StageSelectManager::WaitingRoomShow);
    entries.add<StageSelectManager>("StageSelectManager", "MultiAIModeStart", &StageSelectManager::MultiAIModeStart);
    entries.add<MultiWaitingRoom>("MultiWaitingRoom", "MyIdChange", &MultiWaitingRoom::MyIdChange);
    entries.add<MultiWaitingRoom>("MultiWaitingRoom", "MyNationChange", &MultiWaitingRoom::MyNationChange);
    entries.add<EnemyScoreView_m>("EnemyScoreView_m", "NativeAddScore", &EnemyScoreView_m::NativeAddScore);
}

}  // namespace game
