// The save file: first use, round trip, load-once, save counter, failed writes and damaged files.

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <functional>

#include "engine/platform/Files.h"
#include "game/state/SaveFileText.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

using game::hDataManager;
using testing_support::editSaveFile;
using testing_support::GameHarness;
using testing_support::saveElement;
using testing_support::saveElements;
using testing_support::saveFilePath;
using testing_support::TempDir;

namespace {

// The order matters: FirstUseWritesTheCompleteFile compares names, values and positions at once.
// saveCount is 1 because first use writes that, while the store already holds 2 for its next save.
const std::vector<std::pair<std::string, std::string>> kFirstUseFile = {
    {"Coin", "1000"},           {"Diamond", "100"},         {"BallNum", "0"},
    {"RimSize", "0"},           {"BonusCoin", "0"},         {"OpenStage", "1"},
    {"StageOneMaxScore", "0"},  {"StageTwoMaxScore", "0"},  {"StageThreeMaxScore", "0"},
    {"StageFourMaxScore", "0"}, {"StageFiveMaxScore", "0"}, {"StageSixMaxScore", "0"},
    {"totalCleanShot", "0"},    {"multiWinCount", "0"},     {"multiTotalCount", "0"},
    {"maxCoin", "300"},         {"isAgree", "False"},       {"uuid", ""},
    {"EveryDay", "1"},          {"RecentDay", "0"},         {"RecentMonth", "6"},
    {"RecentYear", "2026"},     {"GiftRecvYear", "3000"},   {"GiftRecvMonth", "1"},
    {"GiftRecvDay", "1"},       {"GiftRecvHour", "0"},      {"GiftRecvMin", "0"},
    {"GiftRecvSec", "0"},       {"EventEndYear", "2000"},   {"EventEndMonth", "1"},
    {"EventEndDay", "1"},       {"EventEndHour", "1"},      {"EventEndMin", "1"},
    {"EventEndSec", "1"},       {"ReviewCount", "0"},       {"isSound", "True"},
    {"saveCount", "1"},
};

// Every persisted field of the store, for comparing two stores field by field.
std::vector<std::string> persisted(const hDataManager& s) {
    // The order just has to be the same for the two stores compared. saveCount is not in the list:
    // a reload raises it, so two otherwise equal stores would differ.
    std::vector<int> ints = {s.iCoin,
                             s.iDiamond,
                             s.iBallNumUP,
                             s.iRimSizeUP,
                             s.iBonusCoinUP,
                             s.iOpenStage,
                             s.iStageOneMaxScore,
                             s.iStageTwoMaxScore,
                             s.iStageThreeMaxScore,
                             s.iStageFourMaxScore,
                             s.iStageFiveMaxScore,
                             s.iStageSixMaxScore,
                             s.iToTalCleanShot,
                             s.iMultiPlayWinCount,
                             s.iMultiTotalCount,
                             s.iMaxCoin,
                             s.iEveryDay,
                             s.iRecentDay,
                             s.iRecentMonth,
                             s.iRecentYear,
                             s.iGiftRecv_Year,
                             s.iGiftRecv_Month,
                             s.iGiftRecv_Day,
                             s.iGiftRecv_hour,
                             s.iGiftRecv_min,
                             s.iGiftRecv_sec,
                             s.iEventEnd_Year,
                             s.iEventEnd_Month,
                             s.iEventEnd_Day,
                             s.iEventEnd_hour,
                             s.iEventEnd_min,
                             s.iEventEnd_sec,
                             s.iReviewCount};
    std::vector<std::string> out;
    for (int v : ints) out.push_back(std::to_string(v));
    out.push_back(s.bIsAgree ? "agree" : "no-agree");
    out.push_back(s.bIsSound ? "sound" : "mute");
    out.push_back("uuid=" + s.uuid);
    return out;
}

// The element values the store would write now, in file order, for comparing with the file.
void expectFileMatchesStore(const std::filesystem::path& file, const hDataManager& s) {
    auto elements = saveElements(file);
    // 33 numbers, two flags, uuid and saveCount make 37. After the count, a sample of five
    // elements is compared. The saveCount check holds after a save or a repair, but not right
    // after first use, where the file has 1 and the store 2.
    ASSERT_EQ(elements.size(), 37u);
    EXPECT_EQ(*saveElement(file, "Coin"), std::to_string(s.iCoin));
    EXPECT_EQ(*saveElement(file, "Diamond"), std::to_string(s.iDiamond));
    EXPECT_EQ(*saveElement(file, "OpenStage"), std::to_string(s.iOpenStage));
    EXPECT_EQ(*saveElement(file, "isSound"), s.bIsSound ? "True" : "False");
    EXPECT_EQ(*saveElement(file, "saveCount"), std::to_string(s.saveCount()));
}

}  // namespace

TEST(SaveFileTest, FirstUseWritesTheCompleteFile) {
    TempDir dir;
    {
        GameHarness h(dir.path());
        hDataManager& s = hDataManager::getInstance(h.scene());
        EXPECT_TRUE(s.isFirstUse);
        // The test has not called SaveData: getting the store for the first time is enough to
        // write the file.
        EXPECT_EQ(saveElements(saveFilePath(dir.path())), kFirstUseFile);
        auto text = *hf::Files::readText(saveFilePath(dir.path()));
        // With position 0, rfind can match just at the start, so this is a prefix test: nothing,
        // not even a byte-order mark, may come before the declaration.
        EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>", 0), 0u) << text;
        EXPECT_EQ(s.iCoin, 1000);
        EXPECT_EQ(s.iMaxCoin, 300);
        EXPECT_FALSE(s.bIsGiftTime);
        EXPECT_FALSE(s.bIsEventTime);
    }
    GameHarness again(dir.path());
    EXPECT_FALSE(hDataManager::getInstance(again.scene()).isFirstUse);
}

TEST(SaveFileTest, WrittenFileLoadsBackToTheSameFields) {
    TempDir dir;
    std::vector<std::string> written;
    {
        GameHarness h(dir.path());
        hDataManager& s = hDataManager::getInstance(h.scene());
        // Each field gets its own number, so two elements swapped between writing and reading
        // would show. The first is 1000 + 7 * 1 = 1007 and the 32nd, iEventEnd_sec, is 1224.
        // iGiftRecv_Month gets 1154, so the test also needs date parts to load as plain numbers,
        // without a calendar check.
        int n = 1;
        for (int* f : {&s.iCoin,
                       &s.iDiamond,
                       &s.iBallNumUP,
                       &s.iRimSizeUP,
                       &s.iBonusCoinUP,
                       &s.iOpenStage,
                       &s.iStageOneMaxScore,
                       &s.iStageTwoMaxScore,
                       &s.iStageThreeMaxScore,
                       &s.iStageFourMaxScore,
                       &s.iStageFiveMaxScore,
                       &s.iStageSixMaxScore,
                       &s.iToTalCleanShot,
                       &s.iMultiPlayWinCount,
                       &s.iMultiTotalCount,
                       &s.iMaxCoin,
                       &s.iEveryDay,
                       &s.iRecentDay,
                       &s.iRecentMonth,
                       &s.iRecentYear,
                       &s.iGiftRecv_Year,
                       &s.iGiftRecv_Month,
                       &s.iGiftRecv_Day,
                       &s.iGiftRecv_hour,
                       &s.iGiftRecv_min,
                       &s.iGiftRecv_sec,
                       &s.iEventEnd_Year,
                       &s.iEventEnd_Month,
                       &s.iEventEnd_Day,
                       &s.iEventEnd_hour,
                       &s.iEventEnd_min,
                       &s.iEventEnd_sec})
            *f = 1000 + 7 * n++;
        s.iCoin = INT_MAX;
        s.iDiamond = INT_MIN;
        s.iReviewCount = 49;  // below the event threshold: the reload draws nothing
        s.bIsAgree = true;
        s.bIsSound = false;
        s.uuid = "a1-\xc3\xbc<&>";  // text with markup characters and UTF-8
        s.SaveData();
        written = persisted(s);
    }
    GameHarness h(dir.path());
    hDataManager& s = hDataManager::getInstance(h.scene());
    EXPECT_EQ(persisted(s), written);
    // No copy set aside means the load accepted the file as it was, extreme numbers and escaped
    // text included.
    EXPECT_FALSE(hf::Files::exists(saveFilePath(dir.path()).string() + ".damaged"));
}

TEST(SaveFileTest, SecondLoadDataChangesNothing) {
    GameHarness h;
    hDataManager& s = hDataManager::getInstance(h.scene());
    auto file = saveFilePath(h.dataDir());
    // Changed behind the store's back: 5 and False differ from the 1000 and True in memory, so a
    // second read of the file would show in the checks below.
    editSaveFile(file, "Coin", "5");
    editSaveFile(file, "isSound", "False");
    auto before = *hf::Files::readText(file);
    s.LoadData();
    EXPECT_EQ(s.iCoin, 1000);
    EXPECT_TRUE(s.bIsSound);
    EXPECT_EQ(s.saveCount(), 2);
    EXPECT_EQ(*hf::Files::readText(file), before);
}

TEST(SaveFileTest, SaveCountCountsLoads) {
    TempDir dir;
    auto file = saveFilePath(dir.path());
    {
        GameHarness h(dir.path());
        hDataManager& s = hDataManager::getInstance(h.scene());
        EXPECT_EQ(*saveElement(file, "saveCount"), "1");  // first use writes 1 ...
        EXPECT_EQ(s.saveCount(), 2);                      // ... and holds 2
        s.SaveData();
        EXPECT_EQ(*saveElement(file, "saveCount"), "2");
    }
    {
        GameHarness h(dir.path());  // loads 2, never saves
        EXPECT_EQ(hDataManager::getInstance(h.scene()).saveCount(), 3);
    }
    EXPECT_EQ(*saveElement(file, "saveCount"), "2");
    // Loads 2 and holds 3. Both saves write that same 3, as the count rises with a load and not
    // with a save.
    GameHarness h(dir.path());
    hDataManager& s = hDataManager::getInstance(h.scene());
    s.SaveData();
    s.SaveData();
    EXPECT_EQ(*saveElement(file, "saveCount"), "3");
}

TEST(SaveFileTest, UpdateKeepsElementOrderAndAddsMissingElements) {
    TempDir dir;
    auto file = saveFilePath(dir.path());
    {
        GameHarness first(dir.path());
        hDataManager::getInstance(first.scene());
    }
    // Removing Coin and setting it again moves it, because editSaveFile appends an element it does
    // not find. With Diamond gone too, BallNum becomes the first element.
    editSaveFile(file, "Coin", std::nullopt);
    editSaveFile(file, "Coin", "1000");  // now the last element
    editSaveFile(file, "Diamond", std::nullopt);
    editSaveFile(file, "uuid", std::nullopt);

    GameHarness h(dir.path());
    hDataManager& s = hDataManager::getInstance(h.scene());
    s.iDiamond = 321;
    s.iCoin = 77;
    s.SaveData();
    auto elements = saveElements(file);
    ASSERT_EQ(elements.size(), 37u);
    EXPECT_EQ(elements[0].first, "BallNum");
    auto coinAt = std::find_if(elements.begin(), elements.end(), [](auto& e) { return e.first == "Coin"; });
    EXPECT_EQ(coinAt->second, "77");
    EXPECT_EQ(*saveElement(file, "Diamond"), "321");
    // Of 37 elements these are indexes 34, 35 and 36: Coin stays behind saveCount, and Diamond and
    // uuid follow in the order they have in the first-use file.
    EXPECT_EQ(elements[elements.size() - 3].first, "Coin");     // kept where the file had it
    EXPECT_EQ(elements[elements.size() - 2].first, "Diamond");  // added ones go at the end
    EXPECT_EQ(elements.back().first, "uuid");

    // The store saves what it holds and never re-reads the file: a file damaged during the run
    // is written anew, complete.
    ASSERT_TRUE(hf::Files::writeAtomic(file, std::string("garbage")));
    s.SaveData();
    // The text on disk had no elements left, so all 37 must have come from memory.
    expectFileMatchesStore(file, s);
}

TEST(SaveFileTest, FailedWriteKeepsTheOldFile) {
    GameHarness h;
    hDataManager& s = hDataManager::getInstance(h.scene());
    auto file = saveFilePath(h.dataDir());
    const std::string before = *hf::Files::readText(file);

    // A file-size limit holds for root too: the temporary file cannot be written.
    struct rlimit old {};
    // The old limits are kept to be put back later: they apply to the whole process, and so to the
    // tests that run after this one.
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Crossing the limit raises SIGXFSZ, whose default action ends the process. With the signal
    // ignored, the write fails with an error instead, which is the case the store has to handle.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit tiny = old;
    // Just the soft limit is lowered, because an unprivileged process may raise it again up to the
    // hard limit but could not raise a lowered hard limit. 16 bytes are fewer than the XML
    // declaration needs, so no complete save file fits.
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    s.iCoin = 777;
    s.SaveData();
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(*hf::Files::readText(file), before);
    // The failed write must also remove its partly written temporary file, which would have .tmp
    // in its name.
    for (auto& e : std::filesystem::directory_iterator(h.dataDir()))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << "temporary file left behind";
    s.SaveData();  // the next save goes through
    // The 777 stayed in memory through the failed save and is not set again.
    EXPECT_EQ(*saveElement(file, "Coin"), "777");
}

TEST(SaveFileTest, UnwritableSavePathIsLoggedAndTheGameGoesOn) {
    TempDir dir;
    // The path exists but cannot be read as a file, so the start is neither a first use nor a
    // repair of a damaged file. The subfolder lets the test see later that the folder was left in
    // place.
    std::filesystem::create_directories(saveFilePath(dir.path()) / "inside");  // a folder in its place
    testing::internal::CaptureStderr();
    GameHarness h(dir.path());
    hDataManager& s = hDataManager::getInstance(h.scene());
    std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("[error] save: cannot read the save file"), std::string::npos) << log;
    EXPECT_TRUE(std::filesystem::is_directory(saveFilePath(dir.path()) / "inside"));
    EXPECT_TRUE(s.saveBlocked());
    EXPECT_EQ(s.iCoin, 1000);
}

// A damaged file: a copy is kept beside it, every valid element is taken, the rest get first-use
// values, and a complete file is written. Nothing of the damaged part is applied.
TEST(SaveFileTest, DamagedFilesRecoverWholly) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> damage;
        bool keepsFileValues;  // false: nothing in the file was usable
        int coin;
        bool sound;
        int saveCount;  // held in memory after the load
    };
    // Both factories capture by value, since the function they return runs after their parameters
    // are gone. The pointer e stays valid because the table passes string literals.
    auto replace = [](std::string text) { return [text](const auto& f) { hf::Files::writeAtomic(f, text); }; };
    auto set = [](const char* e, std::optional<std::string> v) {
        return [=](const auto& f) { editSaveFile(f, e, v); };
    };
    // Cutting in the middle leaves Data and DataInfo unclosed. The file then counts as unusable as
    // a whole, so even the intact elements in the first half are not taken.
    auto truncate = [](const auto& f) {
        std::string t = *hf::Files::readText(f);
        hf::Files::writeAtomic(f, t.substr(0, t.size() / 2));
    };
    // The loop writes coin 5555, sound off and saveCount 2 before the damage. With nothing usable,
    // the store ends up with 1000, sound on and 2. With one bad element just that one falls back:
    // a bad Coin gives 1000, sound stays off, and the count 2 is held as 3. Numbers must match
    // whole, so 12abc is not read as 12; 2147483648 and -2147483649 lie one past either end of the
    // 32-bit range. A missing saveCount gives 2, as after first use.
    const std::vector<Case> cases = {
        {"not XML", replace("this is not a save file <<<"), false, 1000, true, 2},
        {"empty", replace(""), false, 1000, true, 2},
        {"truncated", truncate, false, 1000, true, 2},
        {"no DataInfo", replace("<?xml version=\"1.0\"?><Other><Data><Coin>5</Coin></Data></Other>"), false, 1000, true,
         2},
        {"no Data", replace("<DataInfo><Coin>5</Coin></DataInfo>"), false, 1000, true, 2},
        {"missing Coin", set("Coin", std::nullopt), true, 1000, false, 3},
        {"Coin not a number", set("Coin", "12abc"), true, 1000, false, 3},
        {"Coin a fraction", set("Coin", "1.5"), true, 1000, false, 3},
        {"Coin empty", set("Coin", ""), true, 1000, false, 3},
        {"Coin above 32 bits", set("Coin", "2147483648"), true, 1000, false, 3},
        {"Coin below 32 bits", set("Coin", "-2147483649"), true, 1000, false, 3},
        {"isSound not a flag", set("isSound", "yes"), true, 5555, true, 3},
        {"missing saveCount", set("saveCount", std::nullopt), true, 5555, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        auto file = saveFilePath(dir.path());
        {
            GameHarness h(dir.path());
            hDataManager& s = hDataManager::getInstance(h.scene());
            // These differ from the first-use values 1000, 100, 1 and True, so the checks can tell
            // a kept element from a replaced one.
            s.iCoin = 5555;
            s.iDiamond = 66;
            s.iOpenStage = 3;
            s.bIsSound = false;
            s.SaveData();  // saveCount 2
        }
        c.damage(file);
        // Read before the next start, because that load rewrites the file; the copy beside it must
        // equal this text byte for byte.
        const std::string damaged = *hf::Files::readText(file);

        testing::internal::CaptureStderr();
        GameHarness h(dir.path());
        hDataManager& s = hDataManager::getInstance(h.scene());
        std::string log = testing::internal::GetCapturedStderr();

        EXPECT_NE(log.find("[warn] save:"), std::string::npos) << log;
        // A file was there, so this is not a first use, even in the cases where the values all
        // come from the first-use set.
        EXPECT_FALSE(s.isFirstUse);
        EXPECT_EQ(s.iCoin, c.coin);
        EXPECT_EQ(s.bIsSound, c.sound);
        EXPECT_EQ(s.iDiamond, c.keepsFileValues ? 66 : 100);
        EXPECT_EQ(s.iOpenStage, c.keepsFileValues ? 3 : 1);
        EXPECT_EQ(s.iMaxCoin, 300);
        EXPECT_EQ(s.iEventEnd_Year, 2000);
        EXPECT_EQ(s.saveCount(), c.saveCount);
        EXPECT_EQ(*hf::Files::readText(file.string() + ".damaged"), damaged);
        // The repaired file is on disk right after the load, with the raised saveCount and without
        // a SaveData call in this run.
        expectFileMatchesStore(file, s);
    }
}

TEST(SaveFileTest, UnusualButValidTextIsRead) {
    TempDir dir;
    auto file = saveFilePath(dir.path());
    {
        GameHarness h(dir.path());
        hDataManager::getInstance(h.scene());
    }
    // White space around a number is accepted, here with INT_MIN, the lowest value that fits. The
    // edits below do the same for a leading plus sign and for flags in mixed or upper case.
    editSaveFile(file, "Coin", " \t-2147483648\n");
    editSaveFile(file, "Diamond", "+25");
    editSaveFile(file, "isSound", "  fAlSe ");
    editSaveFile(file, "isAgree", "TRUE");
    // A byte-order mark and Windows line ends are the writer's business, not ours.
    std::string text = *hf::Files::readText(file);
    // Added after the edits, since editSaveFile saves the file anew and would drop the mark.
    std::string crlf = "\xEF\xBB\xBF";
    for (char ch : text) {
        if (ch == '\n') crlf += '\r';
        crlf += ch;
    }
    hf::Files::writeAtomic(file, crlf);

    GameHarness h(dir.path());
    hDataManager& s = hDataManager::getInstance(h.scene());
    EXPECT_EQ(s.iCoin, INT_MIN);
    EXPECT_EQ(s.iDiamond, 25);
    EXPECT_FALSE(s.bIsSound);
    EXPECT_TRUE(s.bIsAgree);
    EXPECT_FALSE(hf::Files::exists(file.string() + ".damaged"));
    EXPECT_EQ(*hf::Files::readText(file), crlf);  // loading alone writes nothing
}
