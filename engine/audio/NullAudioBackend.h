#pragma once
// NullAudioBackend: the headless audio backend. Nothing is heard; every play is recorded (clip,
// volume, loop, frame) so tests can check which sounds the game made.

#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace hf {

struct PlayRecord {
    std::string clip;
    float volume = 1.0f;
    bool loop = false;
    int frame = 0;
};

class NullAudioBackend : public AudioBackend {
public:
    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int /*voice*/, float /*volume*/) override {}
    bool playing(int voice) const override;
    void setFrame(int frame) override { frame_ = frame; }

    const std::vector<PlayRecord>& plays() const { return plays_; }
    void clear() { plays_.clear(); }

private:
    std::vector<PlayRecord> plays_;
    std::vector<int> looping_;  // voices of looping clips still playing
    int frame_ = 0;
    int nextVoice_ = 1;
};

}  // namespace hf
