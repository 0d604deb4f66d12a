// The bridge object: single instance, creation message, outbound message texts, computer names.

#include <gtest/gtest.h>

#include <climits>
#include <set>

#include "engine/platform/Paths.h"
#include "game/host/MSG_KIND.h"
#include "game/host/StdoutHostLink.h"
#include "game/host/hNetworkMessage.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"
#include "support/RecordingHostLink.h"

using game::hNetworkMessage;
using testing_support::RecordingHostLink;

namespace {

// Checks the bridge that turns game events into texts for the host, by recording what it hands to
// its link. The fixture starts a harness without the game scenes, makes a recording link, then
// installs the bridge into that harness's scene. Members are initialised in the order they are
// declared, so harness and link have to stay above the bridge that uses them. Tests then send
// messages and compare sent() with exact texts, remembering that installing has already put one
// message there.
struct Bridge {
    testing_support::GameHarness harness{testing_support::HarnessOptions{.registerGameScenes = false}};
    std::shared_ptr<RecordingHostLink> link = std::make_shared<RecordingHostLink>();
    hNetworkMessage& bridge = hNetworkMessage::Install(harness.scene(), link);
};

}  // namespace

TEST(hNetworkMessageTest, GetInstanceCreatesOnePersistentBridgeAndKeepsIt) {
    testing_support::GameHarness h{testing_support::HarnessOptions{.registerGameScenes = false}};
    hNetworkMessage& first = hNetworkMessage::getInstance(h.scene());
    EXPECT_EQ(&hNetworkMessage::getInstance(h.scene()), &first);
    EXPECT_EQ(first.gameObject().name(), "hNetworkMessage");
    EXPECT_TRUE(first.gameObject().persistent());

    // An ordinary object would go away with its scene. Loading an empty one and getting the same
    // address back, with a single bridge found, shows that the persistent object was carried over
    // and no second one was made.
    h.engine().scenes().registerScene(3, "Empty", [](hf::Scene&) {});
    h.load(3);
    EXPECT_EQ(&hNetworkMessage::getInstance(h.scene()), &first);
    EXPECT_EQ(h.scene().findObjectsOfType<hNetworkMessage>(true).size(), 1u);

    // A bridge created later replaces the record.
    hNetworkMessage& later = h.scene().createObject("other").addComponent<hNetworkMessage>();
    // Adding the component by hand is enough to take over the record, so the newest bridge is the
    // one getInstance returns even though nothing here removes the first.
    EXPECT_EQ(&hNetworkMessage::getInstance(h.scene()), &later);
}

TEST(hNetworkMessageTest, CreationSendsTheDataFolderPath) {
    Bridge b;
    ASSERT_EQ(b.link->sent().size(), 1u);
    // The data folder goes out while the bridge is being created, so the link must already be in
    // place by then. The text form is the kind, the text, then 99.
    EXPECT_EQ(b.link->sent()[0], "118|" + b.harness.engine().paths().dataPath() + "|99");
    // Installing a link on an existing bridge sends nothing new.
    auto second = std::make_shared<RecordingHostLink>();
    EXPECT_EQ(&hNetworkMessage::Install(b.harness.scene(), second), &b.bridge);
    EXPECT_TRUE(second->sent().empty());
}

TEST(hNetworkMessageTest, ComposesNumericAndTextForms) {
    Bridge b;
    game::hDataManager& store = game::hDataManager::getInstance(b.harness.scene());
    store.iCoin = 1234;
    // Drops the creation message, leaving the seven sent below as the whole list to compare.
    b.link->clear();
    b.bridge.JniMessage(game::MSG_MULTIGAME, 66, 2);
    b.bridge.JniMessage(game::MSG_EXIT, 0, 0);
    // The last number may be left out and is then sent as 0, giving 505|3|0.
    b.bridge.JniMessage(game::MSG_GOALIN, 3);
    b.bridge.JniMessage(game::MSG_LEADERBOARD_COINRANK, -5, INT_MIN);
    b.bridge.JniMessageStr(game::MSG_GETMYPATH, std::string("/data/files"));
    // No text still keeps both bars, so the result is 103||99 and the closing 99 stays in its
    // place.
    b.bridge.JniMessageStr(game::MSG_MOREGAME, std::nullopt);
    // A bar inside the text is not escaped: the result 103|a|b c|99 has four parts when split at
    // bars, not three.
    b.bridge.JniMessageStr(game::MSG_MOREGAME, std::string("a|b c"));
    EXPECT_EQ(b.link->sent(), (std::vector<std::string>{"109|66|2", "506|0|0", "505|3|0", "301|-5|-2147483648",
                                                        "118|/data/files|99", "103||99", "103|a|b c|99"}));
    EXPECT_EQ(store.iCoin, 1234);
}

TEST(hNetworkMessageTest, MessageKindsHaveTheirNumbers) {
    // These numbers are the first part of every text sent, so renumbering a kind changes what the
    // host receives.
    EXPECT_EQ(game::MSG_FACEBOOK_LINK, 101);
    EXPECT_EQ(game::MSG_MULTIAISTART, 127);
    EXPECT_EQ(game::MSG_LEADERBOARD_COINRANK, 301);
    EXPECT_EQ(game::MSG_ACHIEVEMENT_RECORD, 305);
    EXPECT_EQ(game::MSG_MATCHING, 501);
    EXPECT_EQ(game::MSG_REWARDAD_SHOW, 509);
    EXPECT_EQ(game::MSG_MULTIEND, 510);
}

TEST(hNetworkMessageTest, AINameHoldsTheSixtyNamesInOrder) {
    Bridge b;
    const auto& names = b.bridge.AIName;
    ASSERT_EQ(names.size(), 60u);
    // Joining the names checks order and spelling in one comparison; the last name gets a comma
    // too.
    std::string joined;
    for (const std::string& n : names) joined += n + ",";
    EXPECT_EQ(joined,
              "Sophia,Aiden,Emma,Aiden,Olivia,Liam,Ava,Mia,Noah,Zoe,Mason,Lily,Ethan,Emily,Caden,Chloe,Caden,"
              "Logan,Avery,Jack,Layla,Luke,Harper,James,Ella,Jayce,Amelia,Caleb,Riley,Aria,Carter,Hailey,Ryan,"
              "Hannah,Oliver,Evelyn,Daniel,Adalyn,Henry,Ellie,Owen,Nora,Dylan,Grace,Isaac,Anna,Wyatt,Sarah,"
              "Andrew,Leah,Josha,Kylie,Eli,Mila,Claire,David,Samuel,Evan,Lucas,Gavin,");
    // Aiden and Caden each appear twice, so 60 entries hold 58 different names and a name cannot
    // identify an entry.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 58u);
}

TEST(hNetworkMessageTest, StdoutLinkPrintsEachMessageOnItsOwnLine) {
    testing_support::GameHarness h{testing_support::HarnessOptions{.registerGameScenes = false}};
    // Capturing has to begin before Install, which already prints the 118 line expected first.
    testing::internal::CaptureStdout();
    hNetworkMessage& bridge = hNetworkMessage::Install(h.scene(), std::make_shared<game::StdoutHostLink>());
    bridge.JniMessage(game::MSG_MULTIGAME, 66, 2);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "118|" + h.engine().paths().dataPath() + "|99\n109|66|2\n");
}
