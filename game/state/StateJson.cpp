/*
 * Copies the store's fields into one flat JSON object, reading the store without changing it.
 * SceneChecksum feeds the dumped text into its digest, so the keys and value forms here are part
 * of that checksum as well.
 */
#include "game/state/StateJson.h"

#include "game/state/hDataManager.h"

namespace game {

nlohmann::json StateJson::toJson(const hDataManager& s) {
    nlohmann::json j = nlohmann::json::object();
// #name turns the member's own spelling into the key, so key and field cannot drift apart, and
// renaming a member renames its key. The order of the lines has no effect on the dump, because
// nlohmann::json sorts its keys.
#define HF_STATE_FIELD(name) j[#name] = s.name
    // Currencies, upgrades and unlocks.
    HF_STATE_FIELD(iCoin);
    HF_STATE_FIELD(iDiamond);
    HF_STATE_FIELD(iBallNumUP);
    HF_STATE_FIELD(iRimSizeUP);
    HF_STATE_FIELD(iBonusCoinUP);
    HF_STATE_FIELD(iOpenStage);
    HF_STATE_FIELD(iMaxCoin);
    // Records.
    HF_STATE_FIELD(iStageOneMaxScore);
    HF_STATE_FIELD(iStageTwoMaxScore);
    HF_STATE_FIELD(iStageThreeMaxScore);
    HF_STATE_FIELD(iStageFourMaxScore);
    HF_STATE_FIELD(iStageFiveMaxScore);
    HF_STATE_FIELD(iStageSixMaxScore);
    HF_STATE_FIELD(iToTalCleanShot);
    HF_STATE_FIELD(iMultiPlayWinCount);
    HF_STATE_FIELD(iMultiTotalCount);
    // Calendar stamps and clocks.
    HF_STATE_FIELD(iEveryDay);
    HF_STATE_FIELD(iRecentYear);
    HF_STATE_FIELD(iRecentMonth);
    HF_STATE_FIELD(iRecentDay);
    HF_STATE_FIELD(iGiftRecv_Year);
    HF_STATE_FIELD(iGiftRecv_Month);
    HF_STATE_FIELD(iGiftRecv_Day);
    HF_STATE_FIELD(iGiftRecv_hour);
    HF_STATE_FIELD(iGiftRecv_min);
    HF_STATE_FIELD(iGiftRecv_sec);
    HF_STATE_FIELD(bIsGiftTime);
    HF_STATE_FIELD(iGiftTime_min);
    HF_STATE_FIELD(iGiftTime_sec);
    HF_STATE_FIELD(iEventEnd_Year);
    HF_STATE_FIELD(iEventEnd_Month);
    HF_STATE_FIELD(iEventEnd_Day);
    HF_STATE_FIELD(iEventEnd_hour);
    HF_STATE_FIELD(iEventEnd_min);
    HF_STATE_FIELD(iEventEnd_sec);
    HF_STATE_FIELD(bIsEventTime);
    // Preferences, identity and host-supplied facts.
    HF_STATE_FIELD(bIsSound);
    // Becomes JSON true or false, unlike the save file, which holds the words "True" and "False".
    HF_STATE_FIELD(bIsAgree);
    // Strings go in as they are. dump() throws on bytes that are not UTF-8 unless it is given an
    // error handler that replaces or ignores them.
    HF_STATE_FIELD(uuid);
    HF_STATE_FIELD(iReviewCount);
    HF_STATE_FIELD(iLanguageCode);
    HF_STATE_FIELD(sNation);
    HF_STATE_FIELD(versionName);
    HF_STATE_FIELD(bIsGoogleSign);
    HF_STATE_FIELD(sInappList);
    HF_STATE_FIELD(sInappNote);
    HF_STATE_FIELD(iUUIDRewardDiaNum);
    HF_STATE_FIELD(bIsCross);
    // Current challenge game.
    HF_STATE_FIELD(iStageKind);
    HF_STATE_FIELD(iStageLevel);
    HF_STATE_FIELD(fLeftTime);
    HF_STATE_FIELD(iPurposeScore);
    // JSON numbers are held as doubles, so the creation value 0.4f prints as about 0.400000006.
    HF_STATE_FIELD(fRimSpeed);
    HF_STATE_FIELD(iGoalCount);
    HF_STATE_FIELD(iSaveScore);
    HF_STATE_FIELD(bHighScoreNew);
    HF_STATE_FIELD(bTimeCountStart);
    HF_STATE_FIELD(bIsPopup);
    HF_STATE_FIELD(diaContinueCount);
    HF_STATE_FIELD(continueCost);
    HF_STATE_FIELD(continueTime);
    HF_STATE_FIELD(iDestroyBallNum);
    HF_STATE_FIELD(iDestroyBallNum2);
    HF_STATE_FIELD(iDestroyBallNum3);
    // Versus match and opponent.
    HF_STATE_FIELD(bIsAI);
    HF_STATE_FIELD(iEnemyScore);
    HF_STATE_FIELD(sOppName);
    HF_STATE_FIELD(sOppNation);
    HF_STATE_FIELD(sMyName);
    // Two different icons of the same length look alike here, and so in the checksum.
    j["btOppIcon"] = s.btOppIcon.size();
    j["btMyIcon"] = s.btMyIcon.size();
    HF_STATE_FIELD(bOppIconLoad);
    HF_STATE_FIELD(bMyIconLoad);
    HF_STATE_FIELD(bMultiIsFirst);
    HF_STATE_FIELD(bIsOppNationRecv);
    HF_STATE_FIELD(iOppBallUp);
    HF_STATE_FIELD(iOppRimUp);
    HF_STATE_FIELD(iOppBonusUp);
    HF_STATE_FIELD(iOppMultiWinRate);
    HF_STATE_FIELD(bSendReMatch);
    HF_STATE_FIELD(bRecvReMatch);
    HF_STATE_FIELD(bMultiReStart);
    // Counters and flags of the running launch.
    HF_STATE_FIELD(iMainMenuTapCount);
    HF_STATE_FIELD(bIsFirstStart);
    HF_STATE_FIELD(isFirstUse);
#undef HF_STATE_FIELD
    // Read through its accessor, so it cannot use the macro; the key is written by hand to match
    // the field's name.
    j["iSaveCount"] = s.saveCount();
    return j;
}

}  // namespace game
