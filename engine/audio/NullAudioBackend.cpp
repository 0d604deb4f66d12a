#include "engine/audio/NullAudioBackend.h"

#include <algorithm>

namespace hf {

int NullAudioBackend::play(const std::string& clip, float volume, bool loop) {
    if (plays_.size() >= kMaxRecords) plays_.pop_front();
    plays_.push_back({clip, volume, loop, frame_});
    ++total_;
    int voice = nextVoice_++;
    if (loop) looping_.push_back(voice);
    return voice;
}

void NullAudioBackend::stop(int voice) {
    looping_.erase(std::remove(looping_.begin(), looping_.end(), voice), looping_.end());
}

bool NullAudioBackend::playing(int voice) const {
    // One-shot clips are over at once headless; loops play until stopped.
    return std::find(looping_.begin(), looping_.end(), voice) != looping_.end();
}

}  // namespace hf
