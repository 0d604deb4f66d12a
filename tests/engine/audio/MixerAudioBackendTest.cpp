// The SDL2_mixer backend on SDL's dummy audio driver plays the built clips.

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/audio/MixerAudioBackend.h"

namespace {

class MixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        mixer_ = std::make_unique<hf::MixerAudioBackend>(resources_);
        ASSERT_TRUE(mixer_->ok()) << "the mixer did not open on the dummy driver";
    }
    hf::Resources resources_{HF_DEFAULT_ASSET_DIR};
    std::unique_ptr<hf::MixerAudioBackend> mixer_;
};

TEST_F(MixerAudioBackendTest, PlaysAndStopsABuiltClip) {
    int v = mixer_->play("Audio/7", 0.8f, false);
    ASSERT_GT(v, 0);
    EXPECT_TRUE(mixer_->playing(v));
    mixer_->setVolume(v, 0.2f);
    mixer_->stop(v);
    EXPECT_FALSE(mixer_->playing(v));
}

TEST_F(MixerAudioBackendTest, OverlappingBouncesEachGetAVoice) {
    std::set<int> voices;
    for (int i = 0; i < 12; ++i) voices.insert(mixer_->play("Audio/7", 1.0f, false));
    EXPECT_EQ(voices.size(), 12u);
    for (int v : voices) EXPECT_TRUE(mixer_->playing(v));
}

TEST_F(MixerAudioBackendTest, MusicLoopsOnItsOwnChannelBesideEffects) {
    int music = mixer_->play("Audio/t3", 0.6f, true);
    ASSERT_GT(music, 0);
    for (int i = 0; i < 40; ++i) mixer_->play("Audio/1", 1.0f, false);  // more than every channel
    EXPECT_TRUE(mixer_->playing(music));
}

// Each court has its own track (over a megabyte decoded): one that stopped is let go when the
// next starts, one still playing is kept, and short clips stay cached.
TEST_F(MixerAudioBackendTest, StoppedMusicIsReleasedWhenTheNextTrackStarts) {
    ASSERT_GT(mixer_->play("Audio/7", 1.0f, false), 0);
    int first = mixer_->play("Audio/t1", 0.6f, true);
    ASSERT_GT(first, 0);
    const std::size_t withFirst = mixer_->cachedClipCount();
    int second = mixer_->play("Audio/t2", 0.6f, true);  // both play: both kept
    ASSERT_GT(second, 0);
    EXPECT_EQ(mixer_->cachedClipCount(), withFirst + 1);
    mixer_->stop(first);
    mixer_->stop(second);
    int third = mixer_->play("Audio/t3", 0.6f, true);
    ASSERT_GT(third, 0);
    EXPECT_TRUE(mixer_->playing(third));
    EXPECT_EQ(mixer_->cachedClipCount(), withFirst);  // the effect and the track playing
    mixer_->stop(third);
    EXPECT_GT(mixer_->play("Audio/t1", 0.6f, true), 0);  // a released track loads again
}

TEST_F(MixerAudioBackendTest, UnknownClipPlaysNothing) {
    EXPECT_EQ(mixer_->play("Audio/nothing", 1.0f, false), 0);
    EXPECT_EQ(mixer_->play("../etc/passwd", 1.0f, false), 0);
    EXPECT_FALSE(mixer_->playing(0));
}

}  // namespace
