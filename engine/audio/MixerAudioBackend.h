#pragma once
// MixerAudioBackend: the desktop sound output on SDL2_mixer. Clips load by resource path through
// Resources::findAudio and stay cached, except looping clips (music), which are let go once they
// no longer play and another one starts; 32 channels so overlapping bounces never cut each other;
// looping clips play on two reserved channels of their own. Voice ids count up from 1 and go
// stale when their channel is reused.

#include <map>
#include <set>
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
    // Clips held decoded now (missing ones included).
    std::size_t cachedClipCount() const { return chunks_.size(); }
    // The decoded length of a clip in seconds (loading it into the cache); 0 when it does not load.
    double clipSeconds(const std::string& clip);

private:
    Mix_Chunk* chunk(const std::string& clip);
    int channelOf(int voice) const;
    // Frees the looping clips that no longer play on any channel, but `keep`.
    void releaseIdleLoops(const std::string& keep);

    const Resources& resources_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: known missing
    std::set<std::string> loopClips_;           // clips played looping, cached in chunks_
    std::vector<int> voiceOnChannel_;
    int nextVoice_ = 1;
};

}  // namespace hf
