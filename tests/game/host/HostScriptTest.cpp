// Host script files: line syntax, errors with line numbers, and delivery at the script's frames.

#include <gtest/gtest.h>

#include <fstream>

#include "game/host/HostScript.h"
#include "game/host/HostScriptPlayer.h"
#include "game/host/hNetworkMessage.h"
#include "game/scenes/HostBindings.h"
#include "game/state/hDataManager.h"
#include "support/GameHarness.h"

using game::HostScript;

TEST(HostScriptTest, ParsesFrameCallAndTheRestOfTheLineAsText) {
    std::string error;
    auto script = HostScript::Parse(
        "# opponent arrives\n"
        "\n"
        "10 hNetworkMessage.NativeMultiMsg 502|no\r\n"
        "   \t\n"
        "0 hNetworkMessage.RewardAdOnRewarded\n"
        "7 hNetworkMessage.PlayerName  two  spaces | bar \n"
        "7 hNetworkMessage.OppIcon \n"
        "12   X.Y z",
        &error);
    ASSERT_TRUE(script) << error;
    const auto& items = script->items();
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].frame, 10);
    EXPECT_EQ(items[0].call.object, "hNetworkMessage");
    EXPECT_EQ(items[0].call.method, "NativeMultiMsg");
    // The carriage return of a Windows line ending is not part of the text.
    EXPECT_EQ(items[0].call.text, "502|no");
    EXPECT_EQ(items[0].line, 3);
    // Without a space after the method there is no text at all, while a lone trailing space, as
    // after OppIcon, gives an empty one.
    EXPECT_EQ(items[1].call.text, std::nullopt);
    // One space separates method and text; further spaces, inside or at the end, belong to the
    // text.
    EXPECT_EQ(items[2].call.text, " two  spaces | bar ");
    EXPECT_EQ(items[3].call.text, "");
    EXPECT_EQ(items[4].frame, 12);
    EXPECT_EQ(items[4].call.object, "X");
    EXPECT_EQ(items[4].call.text, "z");
}

// Puts the bad line third, between good ones, so one bad line must make the whole parse fail and
// the reported number must count the comment line too.
TEST(HostScriptTest, MalformedLinesAreErrorsWithTheirLineNumber) {
    const std::pair<const char*, const char*> cases[] = {
        {"abc X.Y", "frame number"},          {"10", "space after the frame"},     {"10 ", "Object.Method"},
        {"10 XY text", "Object.Method"},      {"10 .Y", "Object.Method"},          {"10 X.", "Object.Method"},
        {"10 X.Y.Z", "Object.Method"},        {"-1 X.Y", "frame number"},          {" 10 X.Y", "frame number"},
        {"10\tX.Y", "space after the frame"}, {"99999999999 X.Y", "out of range"},
    };
    for (const auto& [line, reason] : cases) {
        std::string error;
        EXPECT_FALSE(HostScript::Parse(std::string("# ok\n1 A.B\n") + line + "\n2 A.B", &error)) << line;
        // Searching backwards from position 0 can match only there, so this checks that the error
        // begins with the prefix.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << error;
        EXPECT_NE(error.find(reason), std::string::npos) << line << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(HostScript::Load("/nonexistent/host-script.txt", &error));
    EXPECT_NE(error.find("cannot read"), std::string::npos);
}

// The file is out of frame order on purpose: the frame 0 call stands second and must still run
// first.
TEST(HostScriptTest, PlayerDeliversEachCallAtTheStartOfItsFrame) {
    testing_support::GameHarness h{testing_support::HarnessOptions{.registerGameScenes = false}};
    game::HostBindings::install(h.scene());  // as a scene build does
    game::hDataManager& store = game::hDataManager::getInstance(h.scene());
    store.iDiamond = 0;
    std::filesystem::path file = h.dataDir() / "calls.txt";
    // Frame 3 has two calls, worth 500 and 30 diamonds, so the store must hold 530 once that frame
    // has run.
    std::ofstream(file) << "3 hNetworkMessage.RecvInappPurchase 0\n"
                           "0 hNetworkMessage.PlayerName Ann\n"
                           "3 hNetworkMessage.RewardAdOnRewarded\n"
                           "4 NoSuch.Thing x\n";
    std::string error;
    ASSERT_TRUE(game::HostScriptPlayer::AttachFile(h.engine(), file, &error)) << error;
    EXPECT_EQ(store.sMyName, "");
    // Attaching runs nothing by itself; the name is still empty until the first step, which is
    // frame 0.
    h.step(1);  // frame 0
    EXPECT_EQ(store.sMyName, "Ann");
    h.step(3);  // frames 1 to 3
    EXPECT_EQ(store.iDiamond, 530);
    h.step(3);  // the unknown call is ignored
    EXPECT_EQ(store.iDiamond, 530);

    // A script with one good and one bad line is refused when it is attached, before its frame 1
    // call could be due.
    std::ofstream(file) << "1 A.B\nnot a line\n";
    EXPECT_FALSE(game::HostScriptPlayer::AttachFile(h.engine(), file, &error));
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
}
