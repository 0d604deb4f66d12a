// AudioSource over the recording backend: play, one-shots with volume, mute, loops and stop.

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Engine.h"
#include "support/TempDir.h"

namespace {

// Plays clips through an AudioSource on a scene object and reads back what reached the audio
// backend. plays() casts engine.audio() without a check, so it holds only while an engine with
// this configuration uses a NullAudioBackend. The engine takes its data folder from dir, which
// therefore has to be declared before it.
struct AudioFixture : ::testing::Test {
    testing_support::TempDir dir;
    hf::Engine engine{[this] {
        hf::EngineConfig c;
        c.dataDir = dir.path();
        return c;
    }()};
    hf::AudioSource& source = engine.scene().createObject("Speaker").addComponent<hf::AudioSource>();
    const std::deque<hf::PlayRecord>& plays() { return static_cast<hf::NullAudioBackend&>(engine.audio()).plays(); }
};

TEST_F(AudioFixture, PlaysClipsAndOneShotsAtTheirVolumes) {
    source.clip = hf::AudioClip("Audio/8");
    source.volume = 0.5f;
    source.play();
    source.playOneShot(hf::AudioClip("Audio/7"), 0.4f);
    ASSERT_EQ(plays().size(), 2u);
    EXPECT_EQ(plays()[0].clip, "Audio/8");
    EXPECT_FLOAT_EQ(plays()[0].volume, 0.5f);
    EXPECT_EQ(plays()[1].clip, "Audio/7");
    // A one-shot's own volume is multiplied by the source's: 0.4 * 0.5 = 0.2.
    EXPECT_FLOAT_EQ(plays()[1].volume, 0.2f);
}

TEST_F(AudioFixture, MutedOrEmptySourcesPlayNothing) {
    source.play();  // no clip
    source.clip = hf::AudioClip("Audio/8");
    source.mute = true;
    source.play();
    // Mute holds back one-shots as well as the source's own clip.
    source.playOneShot(hf::AudioClip("Audio/7"));
    EXPECT_TRUE(plays().empty());
}

TEST_F(AudioFixture, LoopsPlayUntilStopped) {
    source.clip = hf::AudioClip("Audio/t1");
    source.loop = true;
    source.play();
    EXPECT_TRUE(source.isPlaying());
    EXPECT_TRUE(plays()[0].loop);
    source.stop();
    EXPECT_FALSE(source.isPlaying());
}

}  // namespace

TEST(NullAudioBackendTest, KeepsABoundedRecordOfTheLatestPlays) {
    hf::NullAudioBackend audio;
    // Enough plays to overflow the record several times. With a limit of N, clips 0 to 3N+4 are
    // played and the last N stay, so the front is 2N+5, while totalPlays() still counts the
    // dropped ones.
    const std::size_t total = hf::NullAudioBackend::kMaxRecords * 3 + 5;
    for (std::size_t i = 0; i < total; ++i) audio.play("Audio/" + std::to_string(i), 1.0f, false);
    EXPECT_EQ(audio.plays().size(), hf::NullAudioBackend::kMaxRecords);
    EXPECT_EQ(audio.totalPlays(), total);
    EXPECT_EQ(audio.plays().back().clip, "Audio/" + std::to_string(total - 1));
    EXPECT_EQ(audio.plays().front().clip, "Audio/" + std::to_string(total - hf::NullAudioBackend::kMaxRecords));
}
