// Every picture and sound the manifest names was built, decodes, and has a sensible size.

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/platform/ImageDecode.h"
#include "support/AssetManifest.h"

namespace {

// Checks the manifest from both sides: its entries are looked up in the built asset folder, and
// names listed here are looked up among its entries. A last test opens the sounds through the
// mixer to measure them. The tests share no state, each reading the list afresh through this
// helper, and the `Audio/` prefix alone decides whether an entry is a sound or a picture.
std::vector<std::string> manifest() {
    return testing_support::assetManifest();
}

TEST(AssetManifest, EveryNamedResourceIsBuilt) {
    hf::Resources res(HF_DEFAULT_ASSET_DIR);
    std::vector<std::string> paths = manifest();
    // An empty or truncated list would otherwise pass the loop with little or nothing checked.
    ASSERT_GT(paths.size(), 150u);
    for (const std::string& p : paths) {
        SCOPED_TRACE(p);
        if (p.rfind("Audio/", 0) == 0) {
            auto file = res.findAudio(p);
            // Stops the whole test, because the next line dereferences the result; later missing
            // files go unreported until this one exists.
            ASSERT_TRUE(file) << "missing sound " << p;
            EXPECT_GT(std::filesystem::file_size(*file), 1000u);
        } else {
            auto file = res.findImage(p);
            ASSERT_TRUE(file) << "missing picture " << p;
            hf::Picture img = hf::ImageDecode::load(*file);
            EXPECT_GE(img.width, 16);
            EXPECT_GE(img.height, 16);
        }
    }
}

TEST(AssetManifest, NamesEveryPathTheGameUses) {
    std::vector<std::string> paths = manifest();
    // Compares whole names, so "Audio/10" cannot stand in for "Audio/1".
    auto has = [&](const std::string& p) { return std::find(paths.begin(), paths.end(), p) != paths.end(); };
    for (int k = 1; k <= 6; ++k) {
        EXPECT_TRUE(has("170923/ball" + std::to_string(k)));
        EXPECT_TRUE(has("Audio/t" + std::to_string(k)));
        EXPECT_TRUE(has("UI/0_main/challenge_popup_st" + std::to_string(k)));
    }
    for (int r = 0; r <= 3; ++r) EXPECT_TRUE(has("170923/ring" + std::to_string(r)));
    for (const char* p : {"Audio/1", "Audio/5", "Audio/7", "Audio/9", "Audio/10", "Audio/12", "Audio/20",
                          "UI/1_ingame/timeout_1", "UI/1_ingame/timeout_2", "UI/etc/middle/none",
                          "UI/2_result/RewardAD/ad_reward_result_zh-hans", "UI/4_sidemenu/side_bt_soundon"})
        EXPECT_TRUE(has(p)) << p;
}

// Every sound is Ogg Vorbis that SDL2_mixer decodes; the music loops last several seconds.
TEST(AssetManifest, SoundsDecodeAndMusicLoopsLastSeveralSeconds) {
    // Must precede the mixer, since SDL picks its driver when audio opens; the 1 overrides a value
    // already set.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    hf::Resources res(HF_DEFAULT_ASSET_DIR);
    hf::MixerAudioBackend mixer(res);
    ASSERT_TRUE(mixer.ok());
    for (const std::string& p : manifest()) {
        if (p.rfind("Audio/", 0) != 0) continue;
        SCOPED_TRACE(p);
        auto file = res.findAudio(p);
        ASSERT_TRUE(file);
        EXPECT_EQ(file->extension(), ".ogg");
        // "Audio/t3" must exceed 8 seconds, "Audio/10" only 0.02; a new effect whose name starts
        // with "t" would be held to the music limit.
        const bool music = p.rfind("Audio/t", 0) == 0 || p == "Audio/menu";
        EXPECT_GT(mixer.clipSeconds(p), music ? 8.0 : 0.02);
    }
}

}  // namespace
