// The timed gift's readiness at load and the double-coin event decision, across restarts.

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "game/state/SaveFileText.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"
#include "support/TempDir.h"

using game::hDataManager;
using hf::LocalTime;
using testing_support::editSaveFile;
using testing_support::GameHarness;
using testing_support::HarnessOptions;
using testing_support::saveElement;
using testing_support::saveFilePath;
using testing_support::TempDir;

namespace {

// Fixes the harness clock at the given time and leaves the other options at their defaults.
HarnessOptions at(LocalTime now) {
    HarnessOptions o;
    o.now = now;
    return o;
}

LocalTime eventEnd(const hDataManager& s) {
    return {s.iEventEnd_Year, s.iEventEnd_Month, s.iEventEnd_Day, s.iEventEnd_hour, s.iEventEnd_min, s.iEventEnd_sec};
}

// Changes the fields in memory only; SaveData() has to follow before a restart can see the new end
// time.
void setEventEnd(hDataManager& s, LocalTime t) {
    s.iEventEnd_Year = t.year;
    s.iEventEnd_Month = t.month;
    s.iEventEnd_Day = t.day;
    s.iEventEnd_hour = t.hour;
    s.iEventEnd_min = t.minute;
    s.iEventEnd_sec = t.second;
}

// Ten or thirty minutes added to this time stay within the same day, so only tests that set their
// own clock meet a change of date.
const LocalTime kNow{2026, 6, 15, 12, 0, 0};

}  // namespace

TEST(GiftClockTest, SaveGiftRecvTimeStampsNow) {
    // The six parts all differ, so two swapped fields would be noticed.
    GameHarness h(at({2026, 3, 4, 21, 7, 9}));
    hDataManager& s = hDataManager::getInstance(h.scene());
    s.SaveGiftRecvTime();
    EXPECT_EQ(s.iGiftRecv_Year, 2026);
    EXPECT_EQ(s.iGiftRecv_Month, 3);
    EXPECT_EQ(s.iGiftRecv_Day, 4);
    EXPECT_EQ(s.iGiftRecv_hour, 21);
    EXPECT_EQ(s.iGiftRecv_min, 7);
    EXPECT_EQ(s.iGiftRecv_sec, 9);
}

TEST(GiftClockTest, ReadinessAtRestart) {
    // A different year or month makes the gift ready at once; within one month ten full minutes
    // must have passed. June 30 23:58 to July 1 00:03 is five minutes but a new month, so it is
    // ready, while the same five minutes from June 14 to 15 are not.
    const struct {
        const char* name;
        LocalTime received, restart;
        bool ready;
    } cases[] = {
        {"5 minutes after", {2026, 6, 15, 12, 0, 0}, {2026, 6, 15, 12, 5, 0}, false},
        {"9:59 after", {2026, 6, 15, 12, 0, 0}, {2026, 6, 15, 12, 9, 59}, false},
        {"10 minutes after", {2026, 6, 15, 12, 0, 0}, {2026, 6, 15, 12, 10, 0}, true},
        {"an hour after", {2026, 6, 15, 12, 0, 0}, {2026, 6, 15, 13, 0, 0}, true},
        {"across midnight in a month", {2026, 6, 14, 23, 58, 0}, {2026, 6, 15, 0, 3, 0}, false},
        {"across midnight into a new month", {2026, 6, 30, 23, 58, 0}, {2026, 7, 1, 0, 3, 0}, true},
        {"another month", {2026, 5, 15, 12, 0, 0}, {2026, 6, 15, 12, 1, 0}, true},
        {"another year", {2025, 6, 15, 12, 0, 0}, {2026, 6, 15, 12, 1, 0}, true},
        {"received two days back", {2026, 6, 13, 12, 0, 0}, {2026, 6, 15, 12, 0, 0}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        {
            GameHarness h(dir.path(), at(c.received));
            hDataManager& s = hDataManager::getInstance(h.scene());
            s.SaveGiftRecvTime();
            s.SaveData();
        }
        // The first harness is gone by now, so this one loads the stamp from the file and decides
        // readiness against the restart time.
        GameHarness h(dir.path(), at(c.restart));
        EXPECT_EQ(hDataManager::getInstance(h.scene()).bIsGiftTime, c.ready);
    }
}

TEST(GiftClockTest, FirstUseGiftIsNotReadyUntilTheNextLaunch) {
    TempDir dir;
    {
        GameHarness h(dir.path());
        // A first launch finds no save file and leaves the gift not ready.
        EXPECT_FALSE(hDataManager::getInstance(h.scene()).bIsGiftTime);
    }
    GameHarness h(dir.path());  // the stamp of year 3000 is another year
    EXPECT_TRUE(hDataManager::getInstance(h.scene()).bIsGiftTime);
}

// Tests the event decision, which is made while the store loads. prepare() writes a save file in
// one run, and restart() loads it in another with chosen random draws; both use the same
// directory, so prepare() has to come first.
class EventClockTest : public testing::Test {
protected:
    // Writes a save file with this review count and event end time (and muted sound).
    void prepare(int reviewCount, LocalTime end) {
        // The harness is local, so this run is over before restart() opens the directory again.
        GameHarness h(dir.path(), at(kNow));
        hDataManager& s = hDataManager::getInstance(h.scene());
        s.iReviewCount = reviewCount;
        // Sound is on in a fresh store, so a muted file shows whether loaded values or starting
        // values were saved.
        s.bIsSound = false;
        setEventEnd(s, end);
        s.SaveData();
    }
    // Restarts with these queued draws; returns the harness for inspection.
    std::unique_ptr<GameHarness> restart(std::initializer_list<int> draws, LocalTime now = kNow) {
        auto h = std::make_unique<GameHarness>(dir.path(), at(now));
        // The draws must be queued before the store is first asked for, because that call loads
        // the file and may draw.
        h->engine().random().queueDraws(draws);
        hDataManager::getInstance(h->scene());
        return h;
    }
    // Reads from the file on disk, not from the store. The element must exist, as the result is
    // dereferenced unchecked.
    std::string file(const char* element) { return *saveElement(saveFilePath(dir.path()), element); }

    TempDir dir;
};

TEST_F(EventClockTest, BelowFiftyReviewsNoEventWhateverTheEndTime) {
    prepare(49, kNow.plusSeconds(600));  // even a running end time
    auto h = restart({3});
    EXPECT_FALSE(hDataManager::getInstance(h->scene()).bIsEventTime);
    // The queued 3 would start an event if it were drawn. It is still there, so the review count
    // is checked before anything else.
    EXPECT_EQ(h->engine().random().queuedDraws(), 1u);  // nothing drawn
}

TEST_F(EventClockTest, RunningEventContinues) {
    for (LocalTime end : {kNow.plusSeconds(600), kNow}) {  // "not later than the end" includes the end itself
        prepare(50, end);
        auto h = restart({3});
        hDataManager& s = hDataManager::getInstance(h->scene());
        EXPECT_TRUE(s.bIsEventTime);
        EXPECT_EQ(eventEnd(s), end);
        // The draw is left in the queue and the end time is unchanged: the running event went on
        // and was not replaced by a new one.
        EXPECT_EQ(h->engine().random().queuedDraws(), 1u);
    }
}

TEST_F(EventClockTest, PastEventStartsANewOneOnADrawOfThreeOrLess) {
    prepare(50, {2026, 6, 15, 11, 0, 0});
    editSaveFile(saveFilePath(dir.path()), "saveCount", "7");
    // A new event lasts 30 minutes, so 23:45 on June 30 ends at 00:15 on July 1, carrying over
    // into the hour, the day and the month.
    auto h = restart({3}, {2026, 6, 30, 23, 45, 0});
    hDataManager& s = hDataManager::getInstance(h->scene());
    EXPECT_TRUE(s.bIsEventTime);
    EXPECT_EQ(eventEnd(s), (LocalTime{2026, 7, 1, 0, 15, 0}));
    EXPECT_EQ(file("EventEndYear"), "2026");
    EXPECT_EQ(file("EventEndMonth"), "7");
    EXPECT_EQ(file("EventEndDay"), "1");
    EXPECT_EQ(file("EventEndHour"), "0");
    EXPECT_EQ(file("EventEndMin"), "15");
    EXPECT_EQ(file("EventEndSec"), "0");
    // The save made at load carries the loaded values, not the ones the store starts with.
    EXPECT_EQ(file("isSound"), "False");
    // Loading raises 7 to 8 in memory, and the save for the new event writes it. Without such a
    // save the file stays as it was, as the next test shows.
    EXPECT_EQ(file("saveCount"), "8");
}

TEST_F(EventClockTest, PastEventStaysOverOnADrawAboveThree) {
    const LocalTime past{2026, 6, 15, 11, 0, 0};
    prepare(50, past);
    const std::string before = *hf::Files::readText(saveFilePath(dir.path()));
    // 4 is the lowest draw that starts nothing.
    auto h = restart({4});
    hDataManager& s = hDataManager::getInstance(h->scene());
    EXPECT_FALSE(s.bIsEventTime);
    EXPECT_EQ(eventEnd(s), past);
    EXPECT_EQ(*hf::Files::readText(saveFilePath(dir.path())), before);
}

TEST_F(EventClockTest, ThreeDrawsInTenStartAnEvent) {
    int started = 0;
    for (int draw = 1; draw <= 10; ++draw) {
        // The file is written anew for each draw. Otherwise an event started by one draw would
        // still be running in the next round and count without a draw.
        prepare(200, {2000, 1, 1, 1, 1, 1});
        auto h = restart({draw});
        started += hDataManager::getInstance(h->scene()).bIsEventTime ? 1 : 0;
    }
    // Draws 1, 2 and 3 start an event and 4 to 10 do not.
    EXPECT_EQ(started, 3);
}

TEST_F(EventClockTest, InvalidEndDateReadsAsPast) {
    prepare(50, kNow.plusSeconds(600));
    // Until this edit the end lies ten minutes ahead and the event would simply continue. Month 13
    // makes the date invalid, so the load warns and goes on to the draw.
    editSaveFile(saveFilePath(dir.path()), "EventEndMonth", "13");
    testing::internal::CaptureStderr();
    auto h = restart({3});
    std::string log = testing::internal::GetCapturedStderr();
    hDataManager& s = hDataManager::getInstance(h->scene());
    EXPECT_NE(log.find("[warn] save: the double-coin event end time"), std::string::npos) << log;
    EXPECT_TRUE(s.bIsEventTime);
    // The new end is 12:30, half an hour from now, and not the 12:10 that was saved.
    EXPECT_EQ(eventEnd(s), kNow.plusSeconds(1800));
}
