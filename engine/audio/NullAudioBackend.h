#pragma once
// NullAudioBackend: the headless audio backend. Nothing is heard; the latest plays are recorded
// (clip, volume, loop, frame) so tests can check which sounds the game made. The record keeps at
// most kMaxRecords plays, so a long headless run keeps flat memory.

#include <cstddef>
#include <deque>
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

    static constexpr std::size_t kMaxRecords = 4096;

    // The latest plays, oldest first; totalPlays() counts every play since the last clear().
    const std::deque<PlayRecord>& plays() const { return plays_; }
    std::size_t totalPlays() const { return total_; }
    void clear() {
        plays_.clear();
        total_ = 0;
    }

private:
    std::deque<PlayRecord> plays_;
    std::size_t total_ = 0;
    std::vector<int> looping_;  // voices of looping clips still playing
    int frame_ = 0;
    int nextVoice_ = 1;
};

}  // namespace hf
