/*
 * Drives one main voice by the id the backend returned, 0 meaning none. One-shot ids are dropped,
 * so stop() and setVolume() do not reach sounds already started by playOneShot().
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"

namespace hf {

void AudioSource::play() {
    stop();
    if (mute || !clip.valid()) return;
    voice_ = engine().audio().play(clip.path(), std::clamp(volume, 0.0f, 1.0f), loop);
}

void AudioSource::stop() {
    if (voice_) engine().audio().stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    return voice_ != 0 && engine().audio().playing(voice_);
}

void AudioSource::playOneShot(const AudioClip& oneShot, float volumeScale) {
    if (mute || !oneShot.valid()) return;
    // Clamped after multiplying: volume 0.8 at scale 2 gives 1.6, played at 1.
    engine().audio().play(oneShot.path(), std::clamp(volume * volumeScale, 0.0f, 1.0f), false);
}

void AudioSource::setVolume(float v) {
    volume = v;
    if (voice_) engine().audio().setVolume(voice_, std::clamp(v, 0.0f, 1.0f));
}

void AudioSource::onDisable() {
    stop();
}

}  // namespace hf
