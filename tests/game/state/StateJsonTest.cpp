// The store's JSON picture: every public field under its own name, byte arrays as lengths.

#include <gtest/gtest.h>

#include "game/state/StateJson.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"

using game::hDataManager;
using game::StateJson;

// Changes four fields of a fresh store, turns it into JSON once and compares the result. The key
// count shows a field added or dropped, exact values cover the changed fields and some starting
// values, and the last loop checks only that further keys exist.
TEST(StateJsonTest, EveryFieldUnderItsName) {
    testing_support::GameHarness h;
    hDataManager& s = hDataManager::getInstance(h.scene());
    s.btOppIcon = {1, 2, 3};
    s.sInappList = {"$0.99", "$4.99"};
    s.sOppName = "Kim";
    s.fRimSpeed = 0.5f;
    nlohmann::json j = StateJson::toJson(s);

    EXPECT_EQ(j.size(), 86u);  // the 85 public fields and the save counter
    EXPECT_EQ(j["iCoin"], 1000);
    EXPECT_EQ(j["iDiamond"], 100);
    EXPECT_EQ(j["bIsSound"], true);
    EXPECT_EQ(j["isFirstUse"], true);
    EXPECT_EQ(j["uuid"], "");
    EXPECT_EQ(j["sOppName"], "Kim");
    EXPECT_FLOAT_EQ(j["fRimSpeed"].get<float>(), 0.5f);
    EXPECT_EQ(j["sInappList"], nlohmann::json::array({"$0.99", "$4.99"}));
    // The contents are not written: {1, 2, 3} gives the number 3, and the untouched btMyIcon gives
    // 0 rather than null.
    EXPECT_EQ(j["btOppIcon"], 3);
    EXPECT_EQ(j["btMyIcon"], 0);
    EXPECT_EQ(j["iSaveCount"], 2);
    for (const char* key : {"iGiftRecv_Year", "iEventEnd_sec", "iDestroyBallNum3", "bMultiReStart", "iMainMenuTapCount",
                            "versionName", "iLanguageCode", "bIsCross", "iOppMultiWinRate", "continueTime"})
        EXPECT_TRUE(j.contains(key)) << key;
}
