/*
 * Runs down the continue offer's countdown and hands over to the stage play controller once
 * continueTime is negative.
 */
#include "game/play/ContinueProgress.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Image.h"
#include "game/play/InGameButton.h"
#include "game/state/hDataManager.h"

namespace game {

void ContinueProgress::ContinueCloseBt() {
    hDataManager& store = hDataManager::getInstance(scene());
    if (store.bIsSound) engine().audio().play(InGameButton::kClickSound, 1.0f, false);
    // Zero still passes the test in update(), so one more step takes it to -0.002 and the frame
    // after that ends the offer.
    store.continueTime = 0;
}

void ContinueProgress::update() {
    hDataManager& store = hDataManager::getInstance(scene());
    if (store.continueTime >= 0) {
        if (diaLackPanel && diaLackPanel->activeInHierarchy()) return;
        store.continueTime -= kStepPerFrame;
        if (HF_WIRED(progressBar)) progressBar->setFillAmount(store.continueTime);
    } else {
        // Reached again each frame while the time stays negative and this component still runs.
        if (!inGameButton) inGameButton = scene().findObjectOfType<InGameButton>(true);
        if (InGameButton* button = inGameButton.get()) button->ContinueProgressEnd();
    }
}

}  // namespace game
