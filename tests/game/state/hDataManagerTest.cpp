// The store as an object: getInstance, creation and first-frame values, comma numbers, clamped sums.

#include <gtest/gtest.h>

#include <climits>

#include "engine/platform/Device.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"

using game::hDataManager;
using testing_support::GameHarness;

namespace {

// Drives the store through a harness scene and compares its public fields before and after frames
// and a scene change, then checks its static number helpers on their own. The tests depend on
// frame order: the first step clears the game-in-progress fields, so a value meant to last is set
// after it. Each store test builds its own harness, so no value carries over from one to the next.
int countObjectsNamed(hf::Scene& scene, const std::string& name) {
    int n = 0;
    // Destroyed objects can still be in the list, so they are left out of the count.
    for (const auto& o : scene.objects())
        if (o->name() == name && !o->destroyed()) ++n;
    return n;
}

// Has no behaviour; finding its object shows that the test scene was built.
class Marker : public hf::Component {};

}  // namespace

TEST(hDataManagerTest, GetInstanceCreatesOneStoreThatSurvivesSceneChanges) {
    GameHarness h;
    constexpr int kTestScene = 99;
    h.engine().scenes().registerScene(kTestScene, "Test",
                                      [](hf::Scene& s) { s.createObject("Marker").addComponent<Marker>(); });

    hDataManager& store = hDataManager::getInstance(h.scene());
    EXPECT_EQ(&hDataManager::getInstance(h.scene()), &store);
    EXPECT_EQ(countObjectsNamed(h.scene(), "hDataManager"), 1);
    EXPECT_EQ(store.typeName(), "hDataManager");

    h.step();
    store.iCoin = 4242;
    store.iStageKind = 3;  // set after the first frame: a later scene change must keep it
    h.engine().scenes().load(kTestScene);
    h.step(2);
    // Without this the store checks below could pass while the old scene was still in place.
    ASSERT_NE(h.scene().find("Marker"), nullptr);
    EXPECT_EQ(&hDataManager::getInstance(h.scene()), &store);
    EXPECT_EQ(countObjectsNamed(h.scene(), "hDataManager"), 1);
    EXPECT_EQ(store.iCoin, 4242);
    EXPECT_EQ(store.iStageKind, 3);
}

TEST(hDataManagerTest, CreationAndFirstFrameValues) {
    GameHarness h;  // no save file: the persisted fields take their first-use values
    hDataManager& s = hDataManager::getInstance(h.scene());
    EXPECT_EQ(s.savePath(), h.dataDir().string() + "/BasketBallDataSave.xml");
    EXPECT_TRUE(s.bIsSound);
    EXPECT_EQ(s.continueCost, 100);
    EXPECT_FLOAT_EQ(s.continueTime, 1.0f);
    EXPECT_FLOAT_EQ(s.fRimSpeed, 0.4f);
    EXPECT_EQ(s.iLanguageCode, 9);
    EXPECT_EQ(s.versionName, "1.0.0");
    EXPECT_TRUE(s.bMultiIsFirst);
    EXPECT_FALSE(s.bIsFirstStart);
    EXPECT_FALSE(s.bIsGoogleSign);
    EXPECT_EQ(s.iGiftRecv_Year, 3000);
    EXPECT_EQ(s.iGiftRecv_Month, 1);
    EXPECT_EQ(s.iGiftRecv_Day, 1);
    // First-use values, not the creation table, for the persisted fields.
    EXPECT_EQ(s.iEveryDay, 1);
    EXPECT_EQ(s.iRecentDay, 0);
    EXPECT_EQ(s.iRecentMonth, 6);
    EXPECT_EQ(s.iRecentYear, 2026);
    EXPECT_FALSE(h.engine().device().screenKeptOn());

    // These values differ from the cleared ones, so the checks after the step can tell clearing
    // from never having been set.
    s.iStageKind = 4;
    s.iStageLevel = 2;
    s.iGoalCount = 7;
    s.bIsPopup = true;
    s.iOppRimUp = 3;
    s.iUUIDRewardDiaNum = 50;
    h.step();  // the first-frame step clears the game-in-progress fields
    EXPECT_EQ(s.iStageKind, 0);
    EXPECT_EQ(s.iStageLevel, 0);
    EXPECT_EQ(s.iGoalCount, 0);
    EXPECT_FALSE(s.bIsPopup);
    EXPECT_EQ(s.iOppRimUp, 0);
    EXPECT_EQ(s.iUUIDRewardDiaNum, 0);
    EXPECT_TRUE(h.engine().device().screenKeptOn());

    s.iStageKind = 4;
    h.step(3);  // it runs once only
    EXPECT_EQ(s.iStageKind, 4);
}

// The negative cases check that the sign does not count as a digit: -100000 has two groups of
// three and must not become "-,100,000". INT_MIN has no positive int counterpart, so the digits
// cannot be had by negating the int.
TEST(hDataManagerTest, MakeCommaNum) {
    const struct {
        int num;
        const char* text;
    } cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1,000"},
        {1234567, "1,234,567"},
        {100000, "100,000"},
        {-1000, "-1,000"},
        {-999, "-999"},
        {-100000, "-100,000"},
        {INT_MAX, "2,147,483,647"},
        {INT_MIN, "-2,147,483,648"},
    };
    for (const auto& c : cases) EXPECT_EQ(hDataManager::MakeCommaNum(c.num), c.text) << c.num;
}

TEST(hDataManagerTest, RemoveCommaNum) {
    EXPECT_EQ(hDataManager::RemoveCommaNum("1,234,567"), "1234567");
    EXPECT_EQ(hDataManager::RemoveCommaNum("-2,147,483,648"), "-2147483648");
    EXPECT_EQ(hDataManager::RemoveCommaNum("999"), "999");
    EXPECT_EQ(hDataManager::RemoveCommaNum(""), "");
    // Taking the commas out again must give the plain decimal text, sign included: 5000000 becomes
    // "5,000,000" and then "5000000".
    for (int n : {0, 1000, 5000000, -1000, INT_MIN})
        EXPECT_EQ(hDataManager::RemoveCommaNum(hDataManager::MakeCommaNum(n)), std::to_string(n));
}

TEST(hDataManagerTest, AddClampedNeverOverflows) {
    EXPECT_EQ(hDataManager::addClamped(1000, 500), 1500);
    EXPECT_EQ(hDataManager::addClamped(1000, -1500), -500);
    // The true sum is INT_MAX + 995, so the result stops at the limit instead of wrapping to a
    // negative number.
    EXPECT_EQ(hDataManager::addClamped(INT_MAX - 5, 1000), INT_MAX);
    EXPECT_EQ(hDataManager::addClamped(INT_MIN + 5, -1000), INT_MIN);
    // Here even a 64-bit sum would overflow, so widening the first operand and adding is not
    // enough; the same holds for the pair of minimums below.
    EXPECT_EQ(hDataManager::addClamped(INT_MAX, LLONG_MAX), INT_MAX);
    EXPECT_EQ(hDataManager::addClamped(INT_MIN, LLONG_MIN), INT_MIN);
}
