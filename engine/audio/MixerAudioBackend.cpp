/*
 * Plays clips on a fixed set of mixer channels and hands out voice ids for them. play() gets the
 * decoded clip from chunk(), picks a channel and writes a new id into voiceOnChannel_; stop(),
 * setVolume() and playing() turn the id back into a channel through channelOf(). Reusing a channel
 * overwrites its id, so an old id finds nothing and cannot touch the newer sound.
 */
#include "engine/audio/MixerAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"

namespace hf {

MixerAudioBackend::MixerAudioBackend(const Resources& resources)
    : resources_(resources), voiceOnChannel_(kChannels, 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error("audio", std::string("no audio subsystem: ") + SDL_GetError());
        return;
    }
    // Every clip is mono and nothing is panned: a mono mix holds each decoded clip at half the
    // size of a stereo one (SDL spreads it over the device's speakers).
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 1, 1024) != 0) {
        Log::error("audio", std::string("cannot open the audio device: ") + Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // Channels 0 and 1 are held for loops; 2 to 31 get group tag 1, where play() looks for
    // one-shot channels.
    Mix_AllocateChannels(kChannels);
    Mix_ReserveChannels(kLoopChannels);
    Mix_GroupChannels(kLoopChannels, kChannels - 1, 1);
    // Set last: after a failed start play() and clipSeconds() return 0 and the destructor has
    // nothing to close.
    open_ = true;
}

MixerAudioBackend::~MixerAudioBackend() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [path, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// A failed load is stored as null, so a missing clip is searched for and logged once.
Mix_Chunk* MixerAudioBackend::chunk(const std::string& clip) {
    auto it = chunks_.find(clip);
    if (it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    if (auto file = resources_.findAudio(clip)) {
        c = Mix_LoadWAV(file->string().c_str());
        if (!c) Log::warn("audio", "cannot load clip '" + clip + "': " + Mix_GetError());
    } else {
        Log::warn("audio", "no clip '" + clip + "'");
    }
    chunks_.emplace(clip, c);
    return c;
}

double MixerAudioBackend::clipSeconds(const std::string& clip) {
    if (!open_) return 0;
    Mix_Chunk* c = chunk(clip);
    int rate = 0, channels = 0;
    Uint16 format = 0;
    if (!c || Mix_QuerySpec(&rate, &format, &channels) == 0 || rate <= 0 || channels <= 0) return 0;
    // 16-bit mono takes 2 bytes per frame, so 88200 bytes at 44100 Hz last one second.
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return static_cast<double>(c->alen) / bytesPerFrame / rate;
}

int MixerAudioBackend::play(const std::string& clip, float volume, bool loop) {
    if (!open_) return 0;
    if (loop) {
        // Runs before the new clip loads, so idle old loops are freed before more memory is taken.
        releaseIdleLoops(clip);
        loopClips_.insert(clip);
    }
    Mix_Chunk* c = chunk(clip);
    if (!c) return 0;
    int channel = -1;
    if (loop) {
        for (int ch = 0; ch < kLoopChannels && channel < 0; ++ch)
            if (!Mix_Playing(ch)) channel = ch;
        // With both reserved channels busy a loop may take a free one-shot channel, but it does
        // not push a one-shot out.
        if (channel < 0) channel = Mix_GroupAvailable(1);
    } else {
        channel = Mix_GroupAvailable(1);
        if (channel < 0) channel = Mix_GroupOldest(1);  // all busy: the oldest one-shot gives way
    }
    if (channel < 0) return 0;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    channel = Mix_PlayChannel(channel, c, loop ? -1 : 0);
    if (channel < 0 || channel >= kChannels) {
        Log::warn("audio", "cannot play '" + clip + "': " + Mix_GetError());
        return 0;
    }
    int voice = nextVoice_++;
    voiceOnChannel_[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

void MixerAudioBackend::releaseIdleLoops(const std::string& keep) {
    for (auto it = loopClips_.begin(); it != loopClips_.end();) {
        auto cached = chunks_.find(*it);
        Mix_Chunk* c = cached == chunks_.end() ? nullptr : cached->second;
        bool inUse = *it == keep;
        // One-shot channels are checked too, since the same chunk may be playing there and freeing
        // it would cut that sound.
        for (int ch = 0; ch < kChannels && c && !inUse; ++ch) inUse = Mix_Playing(ch) && Mix_GetChunk(ch) == c;
        if (inUse) {
            ++it;
            continue;
        }
        // A clip known to be missing leaves loopClips_, while its null entry stays in chunks_.
        if (c) {
            Mix_FreeChunk(c);
            chunks_.erase(cached);
        }
        it = loopClips_.erase(it);
    }
}

int MixerAudioBackend::channelOf(int voice) const {
    // 0 marks a channel without a voice in voiceOnChannel_, so looking it up would match one.
    if (voice <= 0) return -1;
    auto it = std::find(voiceOnChannel_.begin(), voiceOnChannel_.end(), voice);
    return it == voiceOnChannel_.end() ? -1 : static_cast<int>(it - voiceOnChannel_.begin());
}

void MixerAudioBackend::stop(int voice) {
    int ch = channelOf(voice);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    voiceOnChannel_[static_cast<std::size_t>(ch)] = 0;
}

void MixerAudioBackend::setVolume(int voice, float volume) {
    int ch = channelOf(voice);
    if (ch >= 0) Mix_Volume(ch, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

bool MixerAudioBackend::playing(int voice) const {
    int ch = channelOf(voice);
    // A finished clip keeps its id until the channel is reused, so the channel itself must be
    // asked too.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

}  // namespace hf
