// The identity each match server issued: kept per server, readable by the user alone, and a
// damaged file never stops the game.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/platform/Files.h"
#include "host/online/MatchIdentity.h"
#include "support/TempDir.h"

namespace {

using host::MatchIdentity;

const MatchIdentity::Entry kOne{std::string(32, 'a'), std::string(64, 'b')};
const MatchIdentity::Entry kTwo{std::string(32, 'c'), std::string(64, 'd')};

TEST(MatchIdentityTest, EachServersIdentityIsKeptInAFileOnlyItsUserReads) {
    testing_support::TempDir dir;
    const auto file = dir.path() / MatchIdentity::kFileName;
    {
        MatchIdentity ids(file);
        EXPECT_FALSE(ids.of("ws://a:1"));
        ids.remember("ws://a:1", kOne);
        ids.remember("wss://b:2", kTwo);
    }
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    MatchIdentity again(file);
    ASSERT_TRUE(again.of("ws://a:1"));
    EXPECT_EQ(again.of("ws://a:1")->token, kOne.token);
    EXPECT_EQ(again.of("wss://b:2")->id, kTwo.id);
    again.forget("ws://a:1");
    EXPECT_FALSE(MatchIdentity(file).of("ws://a:1"));
    // A file made wider by hand is narrowed again on the next write.
    ::chmod(file.c_str(), 0644);
    again.remember("ws://a:1", kOne);
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(MatchIdentityTest, ADamagedFileIsReadAsNoIdentity) {
    testing_support::TempDir dir;
    const auto file = dir.path() / MatchIdentity::kFileName;
    for (const char* text :
         {"not json", "[]", R"({"servers": 3})", R"({"servers": {"ws://a:1": {"id": "short", "token": "x"}}})"}) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(hf::Files::writeAtomic(file, std::string(text)));
        MatchIdentity ids(file);
        EXPECT_FALSE(ids.of("ws://a:1"));
        ids.remember("ws://a:1", kOne);
        EXPECT_TRUE(MatchIdentity(file).of("ws://a:1"));
    }
}

}  // namespace
