// The music player across scenes, and the stage music choice.

#include <gtest/gtest.h>

#include "game/play/IngameBgm.h"
#include "game/play/SoundManager.h"
#include "game/play/StageFixture.h"

using game::SoundManager;

namespace {

// Checks the choice of stage music and the one player that carries it from scene to scene. The
// null audio backend keeps a record of each play, so a count that stays at 1 means a repeated
// request did not restart the clip.
class StageSoundTest : public stage_test::StageFixture {};

TEST_F(StageSoundTest, StageMusicByKind) {
    // Indexed by stage kind; 0 and 7, outside 1 to 6, fall back to the music of kind 1.
    const char* music[] = {"Audio/t1", "Audio/t1", "Audio/t2", "Audio/t3",
                           "Audio/t4", "Audio/t5", "Audio/t6", "Audio/t1"};
    for (int kind = 0; kind <= 7; ++kind) EXPECT_EQ(SoundManager::StageMusic(kind), music[kind]) << kind;
}

TEST_F(StageSoundTest, TheSameClipKeepsPlayingAcrossSceneChanges) {
    SoundManager& music = SoundManager::Instance(h.scene());
    music.PlayBGM("Audio/t2");
    EXPECT_EQ(plays("Audio/t2"), 1);
    EXPECT_TRUE(audio().plays().back().loop);
    startLevel(2);  // the stage of kind 2 asks for the same clip twice (music choice, controller)
    h.step(3);
    // The same address after the load shows that the player outlived the scene change, which the
    // later uses of this reference depend on.
    EXPECT_EQ(&SoundManager::Instance(h.scene()), &music);
    EXPECT_EQ(plays("Audio/t2"), 1);
    EXPECT_TRUE(music.playing());
    music.PlayBGM("Audio/t5");
    EXPECT_EQ(plays("Audio/t5"), 1);
    EXPECT_FALSE(music.playing() && music.clip() == "Audio/t2");
}

TEST_F(StageSoundTest, MuteTouchesOnlyTheMusic) {
    SoundManager& music = SoundManager::Instance(h.scene());
    music.SetMute(true);
    music.PlayBGM("Audio/t1");
    EXPECT_TRUE(music.muted());
    // Muting does not stop a play from being recorded; it sets the volume to 0.
    EXPECT_FLOAT_EQ(audio().plays().back().volume, 0.0f);
    music.SetMute(false);
    EXPECT_FALSE(music.muted());
}

TEST_F(StageSoundTest, NoMusicStartsWithSoundOff) {
    // Must come before the level loads, since the music would start with the scene.
    store().bIsSound = false;
    startLevel(6);
    h.step(3);
    EXPECT_EQ(plays("Audio/t6"), 0);
    // The clip is still chosen with sound off, only not played.
    EXPECT_EQ(h.scene().findObjectOfType<game::IngameBgm>()->clip(), "Audio/t6");
}

}  // namespace
