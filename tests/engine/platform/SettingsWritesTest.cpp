// How the settings store writes: once per frame however many changes the frame makes, at once
// outside a frame, and never past its size limit (the change is refused and the file keeps what
// it held, so the next start still has every setting).

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "support/TempDir.h"

using testing_support::TempDir;

TEST(SettingsWrites, HeldChangesAreWrittenOnceAndOutsideAHoldAtOnce) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    hf::Settings s(file);
    s.setInt("a", 1);
    EXPECT_EQ(s.writes(), 1);
    s.setInt("a", 1);  // the same value: nothing to write
    EXPECT_EQ(s.writes(), 1);
    s.holdWrites(true);
    for (int i = 0; i < 2000; ++i) s.setString("CDN_CROSS_URL" + std::to_string(i), "http://x/" + std::to_string(i));
    s.deleteKey("a");
    EXPECT_EQ(s.writes(), 1);
    s.holdWrites(false);
    EXPECT_EQ(s.writes(), 2);
    hf::Settings again(file);
    EXPECT_EQ(again.getString("CDN_CROSS_URL1999"), "http://x/1999");
    EXPECT_FALSE(again.hasKey("a"));
    EXPECT_EQ(again.keysWithPrefix("CDN_CROSS_URL19").size(), 111u);  // 19, 190-199, 1900-1999
}

TEST(SettingsWrites, AFrameWritesTheFileOnceWhateverItChanges) {
    TempDir dir;
    hf::EngineConfig config;
    config.dataDir = dir.path();
    config.cacheDir = dir.path() / "cache";
    hf::Engine engine(config);
    hf::Settings& s = engine.settings();
    const int before = s.writes();
    engine.post([&] {
        for (int i = 0; i < 500; ++i) s.setInt("CDN_CROSS_IDX", i);
        s.setString("player.name", "Kim");
    });
    engine.frame(1.0f / 60);
    EXPECT_EQ(s.writes(), before + 1);
    engine.frame(1.0f / 60);  // a frame that changes nothing writes nothing
    EXPECT_EQ(s.writes(), before + 1);
    EXPECT_EQ(hf::Settings(dir.path() / "settings.json").getInt("CDN_CROSS_IDX"), 499);
}

TEST(SettingsWrites, ItsSizeIsKnownExactlyWhateverTheTexts) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    hf::Settings s(file);
    EXPECT_EQ(s.fileBytes(), 3u);  // "{}\n"
    const std::string texts[] = {"plain", "quote \" and \\ slash", "tab\tnew\nline\x01", "汉字 🏀", "bad \xff byte", ""};
    int n = 0;
    for (const std::string& t : texts) {
        s.setString("k" + std::to_string(n++), t);
        s.setInt("i" + std::to_string(n), -2147483647 - 1);
        EXPECT_EQ(s.fileBytes(), std::filesystem::file_size(file)) << t;
    }
    s.deleteKey("k0");
    EXPECT_EQ(s.fileBytes(), std::filesystem::file_size(file));
}

TEST(SettingsWrites, AChangePastTheLimitIsRefusedAndEverySettingSurvives) {
    TempDir dir;
    const auto file = dir.path() / "settings.json";
    {
        hf::Settings s(file);
        s.setString("player.name", "Kim");
        s.setString("match.server", "ws://127.0.0.1:9000");
        s.holdWrites(true);
        // Ids of 900 bytes until the store refuses one: the file stays under its limit.
        int stored = 0;
        testing::internal::CaptureStderr();
        for (int i = 0; i < 1200; ++i)
            stored += s.setString("CDN_CROSS_PACKAGE" + std::to_string(i), std::string(900, 'p'));
        const std::string log = testing::internal::GetCapturedStderr();
        EXPECT_LT(stored, 1200);
        EXPECT_GT(stored, 1000);
        EXPECT_NE(log.find("refused to store 'CDN_CROSS_PACKAGE"), std::string::npos) << log.substr(0, 400);
        EXPECT_LE(s.fileBytes(), hf::Settings::kMaxFileBytes);
        EXPECT_FALSE(s.hasKey("CDN_CROSS_PACKAGE1199"));
        // Changes that do not grow the file still go in; the ones that do not fit do not.
        EXPECT_TRUE(s.setString("player.name", "Ann"));
        EXPECT_FALSE(s.setString("player.name", std::string(2000, 'n')));
        EXPECT_EQ(s.getString("player.name"), "Ann");
        s.holdWrites(false);
    }
    EXPECT_LE(std::filesystem::file_size(file), hf::Settings::kMaxFileBytes);
    hf::Settings next(file);  // the next start reads it whole
    EXPECT_EQ(next.getString("player.name"), "Ann");
    EXPECT_EQ(next.getString("match.server"), "ws://127.0.0.1:9000");
    EXPECT_FALSE(hf::Files::exists(file.string() + ".damaged"));
}
