#pragma once
// AudioSource: an object's sound player over the engine's audio backend: one main voice for
// `clip` (play/stop, looping) and any number of one-shot voices. Volume 0..1; a muted source
// plays nothing.

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace hf {

class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1.0f;
    bool loop = false;
    bool mute = false;

    void play();
    void stop();
    bool isPlaying() const;
    // Plays `clip` once at `volumeScale` times the source's volume, beside the main voice.
    void playOneShot(const AudioClip& oneShot, float volumeScale = 1.0f);
    void setVolume(float v);

protected:
    void onDisable() override;

private:
    int voice_ = 0;
};

}  // namespace hf
