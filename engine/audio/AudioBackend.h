#pragma once
// AudioBackend: plays clips by resource path ("Audio/7"). The desktop program uses the SDL2_mixer
// backend; headless runs and tests use NullAudioBackend, which records every play.

#include <string>

namespace hf {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    // Starts a clip at a volume of 0..1, looping or once. Returns a voice id, 0 when nothing plays
    // (an unknown clip is logged by the backend, never fatal).
    virtual int play(const std::string& clip, float volume, bool loop) = 0;
    virtual void stop(int voice) = 0;
    virtual void setVolume(int voice, float volume) = 0;
    virtual bool playing(int voice) const = 0;
    // Frame number for the records of what played when (set by the engine each frame).
    virtual void setFrame(int /*frame*/) {}
};

}  // namespace hf
