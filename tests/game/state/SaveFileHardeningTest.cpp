// The save file against hostile or unlucky files: sizes that stay stable, oversized files,
// bytes that are not UTF-8, files that cannot be read, leftovers of a kill, links, bursts of saves.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/Utf8.h"
#include "engine/platform/Files.h"
#include "game/host/EntryPoints.h"
#include "game/host/HostCall.h"
#include "game/scenes/HostBindings.h"
#include "game/state/SaveFileText.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

using game::hDataManager;
using testing_support::editSaveFile;
using testing_support::GameHarness;
using testing_support::saveElement;
using testing_support::saveFilePath;
using testing_support::TempDir;

namespace {

// A save file written by a first run, with the given coins.
void firstRun(const std::filesystem::path& dir, int coins = 4321) {
    // The harness ends with this function, so the test's own harness then starts as a new run on
    // the same folder. SaveData is called outside a frame here, and the tests rely on the file
    // being written when it returns.
    GameHarness h(dir);
    hDataManager& s = hDataManager::getInstance(h.scene());
    s.iCoin = coins;
    s.SaveData();
}

// Inserts `extra` right before the closing </Data> of the file.
void insertIntoData(const std::filesystem::path& file, const std::string& extra) {
    std::string text = *hf::Files::readText(file);
    const std::size_t at = text.find("</Data>");
    // An ASSERT in a helper ends just the helper; the calling test goes on, then with an unchanged
    // file.
    ASSERT_NE(at, std::string::npos);
    text.insert(at, extra);
    ASSERT_TRUE(hf::Files::writeAtomic(file, text));
}

std::uintmax_t sizeOf(const std::filesystem::path& file) {
    return std::filesystem::file_size(file);
}

}  // namespace

TEST(SaveFileHardeningTest, RepeatedSavesKeepTheSizeOfAFileWithNestedUnknownElements) {
    struct Case {
        const char* name;
        std::string extra;
    };
    // 300 elements nested in each other; the second loop closes them in reverse, from n299 to n0,
    // so the text stays well formed.
    std::string deep;
    for (int i = 0; i < 300; ++i) deep += "<n" + std::to_string(i) + ">";
    for (int i = 299; i >= 0; --i) deep += "</n" + std::to_string(i) + ">";
    // Text, line breaks and inline elements in one parent: a writer that indented such content
    // anew would add white space at each save, and the file would grow.
    std::string mixed = "<Notes>\n  text <b>bold</b>\n   <i>x<j>y</j>z</i>\n</Notes>";
    const Case cases[] = {{"deep nesting", deep}, {"mixed content", mixed}, {"both", deep + mixed + deep}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = saveFilePath(dir.path());
        firstRun(dir.path());
        insertIntoData(file, c.extra);
        const auto original = sizeOf(file);

        std::vector<std::uintmax_t> sizes;
        // firstRun left saveCount 2, so the three runs write 3, 4 and 5, five times each. The
        // count keeps one digit, which lets all fifteen sizes be compared for equality.
        for (int run = 0; run < 3; ++run) {
            GameHarness h(dir.path());
            hDataManager& s = hDataManager::getInstance(h.scene());
            for (int i = 0; i < 5; ++i) {
                s.SaveData();
                sizes.push_back(sizeOf(file));
            }
            EXPECT_EQ(s.iCoin, 4321);
        }
        for (std::uintmax_t size : sizes) {
            EXPECT_EQ(size, sizes.front());
            EXPECT_LE(size, original + 64);  // only the raised save count may add a digit
        }
    }
}

TEST(SaveFileHardeningTest, OversizedFileIsKeptAsideAndItsValidElementsTaken) {
    TempDir dir;
    const auto file = saveFilePath(dir.path());
    firstRun(dir.path());
    // The padding alone is as long as the cap, so the file exceeds it whatever else it holds. The
    // XML stays well formed, which is why the coins can still be taken from it.
    insertIntoData(file, "<Padding>" + std::string(hDataManager::kSaveSizeCap, 'x') + "</Padding>");
    const auto damagedSize = sizeOf(file);

    testing::internal::CaptureStderr();
    GameHarness h(dir.path());
    hDataManager& s = hDataManager::getInstance(h.scene());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find("treated as damaged"), std::string::npos) << log;
    EXPECT_EQ(s.iCoin, 4321);
    EXPECT_EQ(sizeOf(file.string() + ".damaged"), damagedSize);
    EXPECT_LT(sizeOf(file), 8192u);
    EXPECT_EQ(*saveElement(file, "Coin"), "4321");
}

TEST(SaveFileHardeningTest, FileBeyondTheReadCapIsKeptAsideUnread) {
    TempDir dir;
    const auto file = saveFilePath(dir.path());
    firstRun(dir.path());
    // Growing the file appends zero bytes and leaves the written elements at its start. The coins
    // expected below are therefore the first-use 1000, not the 4321 the file still holds.
    std::filesystem::resize_file(file, hDataManager::kSaveReadCap + 1);  // a sparse file

    GameHarness h(dir.path());
    hDataManager& s = hDataManager::getInstance(h.scene());
    EXPECT_EQ(s.iCoin, 1000);
    EXPECT_EQ(sizeOf(file.string() + ".damaged"), hDataManager::kSaveReadCap + 1);
    EXPECT_EQ(*saveElement(file, "Coin"), "1000");
}

TEST(SaveFileHardeningTest, WrittenFileIsAlwaysWellFormedUtf8) {
    TempDir dir;
    const auto file = saveFilePath(dir.path());
    firstRun(dir.path());
    // The bytes ff and fe cannot occur in UTF-8, and c3 at the end lacks its second byte. The
    // expected uuid has one replacement character, EF BF BD, for each of the three.
    editSaveFile(file, "uuid", std::string("ab\xff\xfe-cd\xc3"));
    insertIntoData(file, "<Other note=\"\xfa\">bad \x80 byte</Other>");

    GameHarness h(dir.path());
    hDataManager& s = hDataManager::getInstance(h.scene());
    EXPECT_TRUE(hf::Utf8::valid(s.uuid)) << s.uuid;
    EXPECT_EQ(s.uuid, "ab\xEF\xBF\xBD\xEF\xBF\xBD-cd\xEF\xBF\xBD");
    s.uuid += "\xc0";  // set directly during the run
    s.SaveData();
    const std::string written = *hf::Files::readText(file);
    EXPECT_TRUE(hf::Utf8::valid(written));
    EXPECT_EQ(*saveElement(file, "Coin"), "4321");
    EXPECT_NE(written.find("bad \xEF\xBF\xBD byte"), std::string::npos);
}

TEST(SaveFileHardeningTest, UnreadableFileIsNeverOverwritten) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // Both exist at the save path without being a regular file. Opening a FIFO for reading
    // normally waits for a writer, so a load that tried it would hang. The folder is not empty, so
    // a plain rename cannot replace it.
    const Case cases[] = {
        {"a FIFO", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a directory", [](const auto& f) { std::filesystem::create_directories(f / "inside"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = saveFilePath(dir.path());
        c.make(file);
        const auto before = std::filesystem::status(file).type();

        testing::internal::CaptureStderr();
        {
            GameHarness h(dir.path());
            hDataManager& s = hDataManager::getInstance(h.scene());
            EXPECT_TRUE(s.saveBlocked());
            EXPECT_FALSE(s.isFirstUse);
            EXPECT_EQ(s.iCoin, 1000);  // first-use values in memory
            s.iCoin = 99;
            // Asked for outside a frame and followed by a full one: neither may let a save through
            // while saveBlocked holds.
            s.SaveData();
            h.step();
            EXPECT_EQ(s.saveWrites(), 0);
        }
        // Taken after the harness is gone, so the checks below also cover a message or a write at
        // shutdown.
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_NE(log.find("leaving the file untouched"), std::string::npos) << log;
        EXPECT_EQ(std::filesystem::status(file).type(), before);
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
    }
}

TEST(SaveFileHardeningTest, TemporaryFilesOfAKilledSaveAreRemovedAtTheNextStart) {
    TempDir dir;
    const auto file = saveFilePath(dir.path());
    firstRun(dir.path());
    // The removed names start with a dot and end in .tmp and digits. The kept ones miss some of
    // that: an unrelated name, a letter in place of the digits, no leading dot.
    const std::vector<std::string> leftovers = {".BasketBallDataSave.xml.tmp1", ".BasketBallDataSave.xml.tmp424242"};
    const std::vector<std::string> kept = {"notes.txt", ".BasketBallDataSave.xml.tmpx", "BasketBallDataSave.xml.tmp7"};
    for (const auto& name : leftovers) std::ofstream(dir.path() / name) << "<half";
    for (const auto& name : kept) std::ofstream(dir.path() / name) << "mine";

    GameHarness h(dir.path());
    hDataManager& s = hDataManager::getInstance(h.scene());
    EXPECT_EQ(s.iCoin, 4321);
    for (const auto& name : leftovers) EXPECT_FALSE(std::filesystem::exists(dir.path() / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(std::filesystem::exists(dir.path() / name)) << name;
}

TEST(SaveFileHardeningTest, SymlinkedSaveFileIsWrittenThroughTheLink) {
    TempDir dir;
    TempDir elsewhere;
    const auto target = elsewhere.path() / "real-save.xml";
    firstRun(elsewhere.path());
    // The renamed file no longer has the name the store looks for, so the store can reach it just
    // through the link.
    std::filesystem::rename(saveFilePath(elsewhere.path()), target);
    std::filesystem::create_symlink(target, saveFilePath(dir.path()));

    GameHarness h(dir.path());
    hDataManager& s = hDataManager::getInstance(h.scene());
    EXPECT_EQ(s.iCoin, 4321);
    s.iCoin = 17;
    s.SaveData();
    // An atomic write that renamed its temporary file onto this path would replace the link with a
    // regular file and leave the target at 4321.
    EXPECT_TRUE(std::filesystem::is_symlink(saveFilePath(dir.path())));
    EXPECT_EQ(*saveElement(target, "Coin"), "17");
}

TEST(SaveFileHardeningTest, ABurstOfSavesInOneFrameIsOneWriteBeforeTheFrameEnds) {
    GameHarness h;
    hDataManager& s = hDataManager::getInstance(h.scene());
    game::HostBindings::install(h.scene());  // as a scene build does
    h.step();
    const auto file = saveFilePath(h.dataDir());
    const int before = s.saveWrites();
    const int diamonds = s.iDiamond;
    for (int i = 0; i < 2000; ++i)
        game::EntryPoints::post(h.engine(), game::HostCall{"hNetworkMessage", "RewardAdOnRewarded", std::nullopt});
    // The 2000 queued calls run in this step. At 30 diamonds each they add 60000, and the file
    // must show the whole sum, so the single write has to follow the last call, not the first.
    h.step();
    EXPECT_EQ(s.saveWrites(), before + 1);
    EXPECT_EQ(s.iDiamond, diamonds + 2000 * 30);
    EXPECT_EQ(*saveElement(file, "Diamond"), std::to_string(diamonds + 2000 * 30));
    h.step();
    EXPECT_EQ(s.saveWrites(), before + 1);  // nothing asked: nothing written
}

TEST(SaveFileHardeningTest, SaveAskedForInTheLastFrameIsWrittenWhenTheGameEnds) {
    TempDir dir;
    {
        GameHarness h(dir.path());
        hDataManager& s = hDataManager::getInstance(h.scene());
        // Posted work runs inside the step, so the save is asked for during a frame. The file is
        // read once the harness is gone, which accepts a write at the frame's end or at shutdown.
        h.engine().post([&s] {
            s.iCoin = 2468;
            s.SaveData();
        });
        h.step();
    }
    EXPECT_EQ(*saveElement(saveFilePath(dir.path()), "Coin"), "2468");
}

// Sums over saved fields stay inside the 32-bit range whatever the file or the cloud record held.
TEST(SaveFileHardeningTest, ExtremeCountersFromTheFileStayInRange) {
    TempDir dir;
    const auto file = saveFilePath(dir.path());
    firstRun(dir.path());
    editSaveFile(file, "saveCount", std::to_string(INT_MAX));
    GameHarness h(dir.path());
    hDataManager& s = hDataManager::getInstance(h.scene());
    // A load normally holds the file's count plus one. At INT_MAX that would overflow a signed
    // int, so the count stays there, in memory and in the next save.
    EXPECT_EQ(s.saveCount(), INT_MAX);
    s.SaveData();
    EXPECT_EQ(*saveElement(file, "saveCount"), std::to_string(INT_MAX));
}
