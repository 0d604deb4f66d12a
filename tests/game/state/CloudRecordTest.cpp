// The cloud-save record: composing it while signed in, and applying a received one whole or not.

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "game/state/SaveFileText.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

using game::hDataManager;
using testing_support::GameHarness;
using testing_support::saveElement;
using testing_support::saveFilePath;
using testing_support::TempDir;

namespace {

// Puts a separator between pieces only, so an empty piece keeps its place: "1", "" and "3" become
// "1||3".
std::string join(const std::vector<std::string>& pieces) {
    std::string out;
    for (std::size_t i = 0; i < pieces.size(); ++i) out += (i ? "|" : "") + pieces[i];
    return out;
}

// Pieces 0 to 31 hold 10 + position; piece 32 is the save count.
std::vector<std::string> recordPieces(int saveCount) {
    std::vector<std::string> p;
    // Each position has its own value, so a field filled from the wrong piece shows up; the coins,
    // piece 1, must become 11.
    for (int i = 0; i < 32; ++i) p.push_back(std::to_string(10 + i));
    p.push_back(std::to_string(saveCount));
    return p;
}

// Lists the fields in the order of the record, so index i can be compared with piece i. Indexes 25
// to 30 are the event end, 31 is the rim size and 32 the save count. The tests depend on this
// order.
std::vector<int> cloudFields(const hDataManager& s) {
    return {s.iDiamond,           s.iCoin,
            s.iBonusCoinUP,       s.iBallNumUP,
            s.iOpenStage,         s.iStageOneMaxScore,
            s.iStageTwoMaxScore,  s.iStageThreeMaxScore,
            s.iStageFourMaxScore, s.iStageFiveMaxScore,
            s.iStageSixMaxScore,  s.iToTalCleanShot,
            s.iMultiPlayWinCount, s.iMultiTotalCount,
            s.iMaxCoin,           s.iEveryDay,
            s.iRecentDay,         s.iRecentMonth,
            s.iRecentYear,        s.iGiftRecv_Year,
            s.iGiftRecv_Month,    s.iGiftRecv_Day,
            s.iGiftRecv_hour,     s.iGiftRecv_min,
            s.iGiftRecv_sec,      s.iEventEnd_Year,
            s.iEventEnd_Month,    s.iEventEnd_Day,
            s.iEventEnd_hour,     s.iEventEnd_min,
            s.iEventEnd_sec,      s.iRimSizeUP,
            s.saveCount()};
}

}  // namespace

TEST(CloudRecordTest, ComposedOnEverySaveWhileSignedIn) {
    GameHarness h;
    hDataManager& s = hDataManager::getInstance(h.scene());
    s.SaveData();
    EXPECT_EQ(s.lastCloudRecord(), "");  // not signed in: nothing composed
    s.bIsGoogleSign = true;
    s.SaveData();
    // A fresh store's values in record order. The closing 2 is the save count: loading raises it,
    // SaveData() does not, so it is still 2 after the third save below.
    EXPECT_EQ(s.lastCloudRecord(), "100|1000|0|0|1|0|0|0|0|0|0|0|0|0|300|1|0|6|2026|3000|1|1|0|0|0|2000|1|1|1|1|1|0|2");
    s.iCoin = -5;
    s.iRimSizeUP = 2;
    s.SaveData();
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(s.lastCloudRecord().rfind("100|-5|0|0|1|", 0), 0u);
    EXPECT_EQ(s.lastCloudRecord().substr(s.lastCloudRecord().size() - 4), "|2|2");
}

// The local save count is 2, so records with 2 and with 9 are both new enough. Each case applies a
// record, then restarts on the same directory to see that the values were saved.
TEST(CloudRecordTest, AppliedWhenAtLeastAsNewKeepingTheLocalEventEnd) {
    struct Case {
        const char* name;
        int saveCount;
        bool extraPieces;
    };
    const Case cases[] = {{"equal count", 2, false}, {"newer count", 9, false}, {"34+ pieces", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            // This harness ends with the block, so the one after it starts as a new run on the
            // same files.
            GameHarness h(dir.path());
            hDataManager& s = hDataManager::getInstance(h.scene());  // holds save count 2
            s.bIsGoogleSign = true;
            auto pieces = recordPieces(c.saveCount);
            pieces[0] = " 12 ";  // blanks around a piece are allowed
            // Only the first 33 pieces are read. The extra ones may even be text or empty, which
            // would reject the record at an earlier position.
            if (c.extraPieces) pieces.insert(pieces.end(), {"junk", "", "7"});
            s.NativeLoadData(join(pieces));

            std::vector<int> expected;
            for (int i = 0; i < 32; ++i) expected.push_back(10 + i);
            expected[0] = 12;
            // The record holds 35 to 40 here, but the local event end of a fresh store,
            // 2000|1|1|1|1|1, has to survive.
            for (int i = 25; i <= 30; ++i) expected[i] = std::vector<int>{2000, 1, 1, 1, 1, 1}[i - 25];
            expected.push_back(c.saveCount);
            EXPECT_EQ(cloudFields(s), expected);
            EXPECT_EQ(*saveElement(saveFilePath(dir.path()), "Coin"), "11");
            EXPECT_EQ(*saveElement(saveFilePath(dir.path()), "saveCount"), std::to_string(c.saveCount));
            // Composed again from the applied values.
            EXPECT_EQ(s.lastCloudRecord().rfind("12|11|12|13|14|", 0), 0u) << s.lastCloudRecord();
        }
        GameHarness h(dir.path());
        hDataManager& s = hDataManager::getInstance(h.scene());
        EXPECT_EQ(s.iCoin, 11);
        EXPECT_EQ(s.iRimSizeUP, 41);
        // Loading raises the count by one, so an applied 2 reads as 3 and an applied 9 as 10.
        EXPECT_EQ(s.saveCount(), c.saveCount + 1);
    }
}

TEST(CloudRecordTest, RejectedRecordsChangeNothing) {
    // Spoils one piece of a record that would otherwise be applied, so that piece alone can cause
    // the rejection.
    auto withPiece = [](int index, std::string value) {
        auto p = recordPieces(2);
        p[static_cast<std::size_t>(index)] = std::move(value);
        return join(p);
    };
    auto pieces32 = recordPieces(2);
    pieces32.pop_back();
    // Piece 27 belongs to the event end, which is not applied, yet a bad value there still rejects
    // the record: all 33 pieces are checked before a field changes. 2147483648 is one above the
    // largest signed 32-bit number.
    const struct {
        const char* name;
        std::string record;
    } cases[] = {
        {"older save count", join(recordPieces(1))},
        {"32 pieces", join(pieces32)},
        {"empty text", ""},
        {"a piece not a number", withPiece(7, "x")},
        {"a never-applied piece not a number", withPiece(27, "1.5")},
        {"an empty piece", withPiece(3, "")},
        {"a piece above 32 bits", withPiece(1, "2147483648")},
        {"a piece in hexadecimal", withPiece(1, "0x10")},
        {"save count not a number", withPiece(32, "9z")},
        {"inner blanks", withPiece(2, "1 2")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameHarness h;
        hDataManager& s = hDataManager::getInstance(h.scene());
        // Signing in makes every later save compose a record, so the empty record at the end is
        // real evidence that none ran. It comes after the load, whose own save must not count.
        s.bIsGoogleSign = true;
        const auto before = cloudFields(s);
        const auto fileBefore = *hf::Files::readText(saveFilePath(h.dataDir()));
        s.NativeLoadData(c.record);
        EXPECT_EQ(cloudFields(s), before);
        EXPECT_EQ(*hf::Files::readText(saveFilePath(h.dataDir())), fileBefore);
        EXPECT_EQ(s.lastCloudRecord(), "");  // no save happened
    }
}
