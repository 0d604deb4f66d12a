/*
 * Holds two tick flags, each mirrored by a check mark, and a single repeating sequence that waits
 * for both. Every tick or untick restarts that sequence; once both flags are set it saves the
 * agreement, chooses the next scene and ends.
 */
#include "game/scenes/AgreeScene.h"

#include "engine/core/Engine.h"
#include "engine/core/Wiring.h"
#include "game/services/GdprManager.h"
#include "game/services/MoreManager.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"

namespace game {

void AgreeScene::awake() {
    if (HF_WIRED(_imgAgreeUse)) _imgAgreeUse->setActive(_agreeUse);
    if (HF_WIRED(_imgAgreeInfo)) _imgAgreeInfo->setActive(_agreeInfo);
}

void AgreeScene::agreeUse() {
    _agreeUse = !_agreeUse;
    if (HF_WIRED(_imgAgreeUse)) _imgAgreeUse->setActive(_agreeUse);
    restartCheck();
}

void AgreeScene::agreeInfo() {
    _agreeInfo = !_agreeInfo;
    if (HF_WIRED(_imgAgreeInfo)) _imgAgreeInfo->setActive(_agreeInfo);
    restartCheck();
}

void AgreeScene::restartCheck() {
    // The old sequence is stopped first, so two checks never run side by side. A tick 0.9 s into a
    // wait puts the next check at 1.9 s.
    if (check_) stopSequence(check_);
    check_ = startSequence(check());
}

hf::Sequence AgreeScene::check() {
    for (;;) {
        co_await hf::waitSeconds(kCheckSeconds);
        // The flags are read after the wait, so a box unticked in the meantime keeps the player
        // here.
        if (!_agreeUse || !_agreeInfo) continue;
        hDataManager& store = hDataManager::getInstance(scene());
        store.bIsAgree = true;
        // The agreement is saved before either scene load is requested.
        store.SaveData();
        MoreManager::Instance(scene()).isMoreViewOk();  // uses up the wall's first decision
        GdprManager& gdpr = GdprManager::Instance(scene());
        if (gdpr.isGdprIpChecking || gdpr.isGdprPopOn) {
            engine().scenes().load(Scene_Gdpr);
        } else {
            store.bIsCross = false;
            engine().scenes().load(Scene_MainMenu);
        }
        co_return;
    }
}

}  // namespace game
