#pragma once
// MixerAudioBackend: the desktop sound output on SDL2_mixer. Clips load by resource path through
// Resources::findAudio and stay cached; 32 channels so overlapping bounces never cut each other;
// looping clips (music) play on two reserved channels of their own. Voice ids count up from 1
// and go stale when their channel is reused.

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace hf {

class Resources;

class MixerAudioBackend : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    static constexpr int kLoopChannels = 2;  // channels 0 and 1: looping clips

    explicit MixerAudioBackend(const Resources& resources);
    ~MixerAudioBackend() override;
    MixerAudioBackend(const MixerAudioBackend&) = delete;
    MixerAudioBackend& operator=(const MixerAudioBackend&) = delete;

    // False when no audio device could be opened (logged); every play then returns 0.
    bool ok() const { return open_; }
    int play(const std::string& clip, float volume, bool loop) override;
    void stop(int voice) override;
    void setVolume(int voice, float volume) override;
    bool playing(int voice) const override;

private:
    Mix_Chunk* chunk(const std::string& clip);
    int channelOf(int voice) const;

    const Resources& resources_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: known missing
    std::vector<int> voiceOnChannel_;
    int nextVoice_ = 1;
};

}  // namespace hf
