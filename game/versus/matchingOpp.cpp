/*
 * Watches the store for a found opponent, shows it on the panel and runs the coin shower that
 * leads into the versus scene. update takes the store's flag and calls reveal, which starts the
 * shower and, for a computer opponent, the delayed start message. The scene change goes through
 * StartMultiPlay, which the shower's end calls once the stake is held. starting_ and showering_
 * keep a second request from doubling the scene change or the shower, and onEnable clears both for
 * the next search.
 */
#include "game/versus/matchingOpp.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Wiring.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/host/MSG_KIND.h"
#include "game/host/hNetworkMessage.h"
#include "game/state/SCENENUM.h"
#include "game/state/hDataManager.h"
#include "game/versus/CoinTurnning.h"
#include "game/versus/VersusTable.h"

namespace game {

namespace {
constexpr float kStartFrames = 60.0f;
// 0.05 * 60 = 3 frames between coin pairs, so the 21 pairs of a shower take about 63 frames.
constexpr float kCoinStepFrames = 0.05f * 60.0f;
constexpr float kCoinSpread = 80.0f;

// A missing object, or one without a RectTransform, gives (0, 0), and its coins then scatter
// around that point.
hf::Vec2 anchoredOf(const hf::Ref<hf::GameObject>& o) {
    if (!o) return {};
    auto* rt = o->getComponent<hf::RectTransform>();
    return rt ? rt->anchoredPosition : hf::Vec2{};
}
}  // namespace

// The coins found under the panel become launchCoin's pool. They are hidden here because
// launchCoin takes an inactive coin as a free one.
void matchingOpp::awake() {
    std::vector<CoinTurnning*> coins;
    gameObject().getComponentsInChildren<CoinTurnning>(coins, true);
    for (CoinTurnning* coin : coins) {
        coinImg.emplace_back(&coin->gameObject());
        coin->gameObject().setActive(false);
    }
}

void matchingOpp::onEnable() {
    // A new search on the same visit may start a match again.
    starting_ = false;
    // Also cleared here, so a shower that never reached its end cannot block CreateCoin on the
    // next visit.
    showering_ = false;
}

void matchingOpp::start() {
    if (HF_WIRED(cancelBt)) cancelBt->setActive(true);
    coinBasicPosition = anchoredOf(coinPos1);
    coinBasicPosition2 = anchoredOf(coinPos2);
    coinCount = 0;
}

void matchingOpp::update() {
    hDataManager& s = hDataManager::getInstance(scene());
    if (!s.bIsOppNationRecv) return;
    // Cleared before reveal, so one arrival is shown once and not again on the next frame.
    s.bIsOppNationRecv = false;
    reveal();
}

void matchingOpp::reveal() {
    hDataManager& s = hDataManager::getInstance(scene());
    if (oppNation)
        if (auto* image = oppNation->getComponent<hf::Image>())
            image->setSprite(VersusTable::FlagPicture(engine(), s.sOppNation));
    s.bOppIconLoad = false;
    if (HF_WIRED(oppIcon)) oppIcon->setActive(true);
    if (HF_WIRED(SearchImg)) SearchImg->setActive(false);
    if (oppIcon) {
        auto* image = oppIcon->getComponent<hf::Image>();
        if (s.bIsAI) {
            if (image) {
                image->setPicture(nullptr);
                image->setSprite(kAIPicturePrefix + std::to_string(engine().random().range(1, 9)));
            }
        } else if (!image || !VersusTable::ShowPictureFile(engine(), *image, kOppIconFile)) {
            oppIcon->setActive(false);
        }
    }
    if (oppName) {
        if (auto* text = oppName->getComponent<hf::Text>())
            text->setText(VersusTable::ShortName(s.sOppName, kNameKeep));
        oppName->setActive(true);
    }
    if (HF_WIRED(cancelBt)) cancelBt->setActive(false);
    if (s.bIsAI) startSequence(aiStart());
    CreateCoin();
}

hf::Sequence matchingOpp::aiStart() {
    co_await hf::waitSeconds(kAIStartSeconds);
    hNetworkMessage::getInstance(scene()).NativeMultiMsg(std::to_string(MSG_MULTISTART) + "|no");
}

void matchingOpp::StartMultiPlay() {
    if (starting_) return;  // the stake's start and the shower's end both ask; one scene change
    starting_ = true;
    // The wait is fixed from the current frame's length: at 1/60 s it is 60 / 60 = 1 s, at 1/30 s
    // it is 2 s.
    startSequence(openScene(engine().time().deltaTime * kStartFrames));
}

hf::Sequence matchingOpp::openScene(float wait) {
    co_await hf::waitSeconds(wait);
    engine().scenes().load(Scene_Multi);
}

void matchingOpp::CreateCoin() {
    if (showering_) return;
    showering_ = true;
    coinCount = 0;
    startSequence(coinShower());
}

void matchingOpp::launchCoin(hf::Vec2 from, bool mine) {
    hf::Random& random = engine().random();
    const hf::Vec2 at =
        from + hf::Vec2{random.rangeFloat(-kCoinSpread, kCoinSpread), random.rangeFloat(-kCoinSpread, kCoinSpread)};
    hf::GameObject* coin = nullptr;
    for (const auto& c : coinImg)
        if (c && !c->activeSelf()) {
            coin = c.get();
            break;
        }
    // With no free coin in the pool a new one is made, so a launch does not depend on the pool's
    // size.
    if (!coin) coin = &CoinTurnning::Create(scene(), gameObject());
    if (auto* rt = coin->getComponent<hf::RectTransform>()) rt->anchoredPosition = at;
    auto* turn = coin->getComponent<CoinTurnning>();
    if (!turn) return;
    // Target and side are set before the coin becomes active, and setInit comes last, when both
    // are in place.
    turn->setEnabled(true);
    turn->purposeImg = purposeImg;
    turn->IsMyCoin = mine;
    turn->bIsMove = true;
    coin->setActive(true);
    turn->setInit();
}

hf::Sequence matchingOpp::coinShower() {
    for (;;) {
        co_await hf::waitSeconds(engine().time().deltaTime * kCoinStepFrames);
        coinCount += 1;
        launchCoin(coinBasicPosition, true);
        launchCoin(coinBasicPosition2, false);
        if (coinCount > kLastCoinPair) break;
    }
    showering_ = false;
    // The shower's end opens the match only once its stake is taken; a human match waits for
    // the host's start.
    if (hNetworkMessage::getInstance(scene()).multiStakeHeld()) StartMultiPlay();
}

}  // namespace game
