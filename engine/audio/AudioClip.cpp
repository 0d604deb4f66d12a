/*
 * Makes a clip from its path after looking for the file; nothing is decoded here.
 */
#include "engine/audio/AudioClip.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace hf {

AudioClip AudioClip::load(const Resources& resources, const std::string& path) {
    if (!resources.findAudio(path)) Log::debug("Audio", "no sound file for " + path);
    return AudioClip(path);
}

}  // namespace hf
