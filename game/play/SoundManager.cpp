/*
 * Keeps one looping piece of music on one backend voice. The clip name, mute flag and voice number
 * are shared state: PlayBGM replaces clip and voice together, SetMute touches only the volume, and
 * onDestroy stops the voice. A voice of 0 stands for none, so calls to the backend on an existing
 * voice are made only after testing for it.
 */
#include "game/play/SoundManager.h"

#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace game {

namespace {

// Stage music by stage kind 1 to 6.
constexpr const char* kStageMusic[6] = {"Audio/t1", "Audio/t2", "Audio/t3", "Audio/t4", "Audio/t5", "Audio/t6"};

}  // namespace

SoundManager& SoundManager::Instance(hf::Scene& scene) {
    return scene.singleInstance<SoundManager>("SoundManager");
}

std::string SoundManager::StageMusic(int stageKind) {
    return stageKind >= 1 && stageKind <= 6 ? kStageMusic[stageKind - 1] : kStageMusic[0];
}

void SoundManager::awake() {
    gameObject().setPersistent(true);
    scene().recordInstance(this);
}

void SoundManager::onDestroy() {
    if (_audioSource.voice != 0) engine().audio().stop(_audioSource.voice);
    _audioSource.voice = 0;
}

void SoundManager::PlayBGM(const std::string& clip) {
    // Only the name is compared, not whether the voice still sounds.
    if (_audioSource.clip == clip) return;
    hf::AudioBackend& audio = engine().audio();
    if (_audioSource.voice != 0) audio.stop(_audioSource.voice);
    _audioSource.clip = clip;
    // A muted clip is started too, at volume 0, so a later SetMute(false) only has to raise the
    // volume.
    _audioSource.voice = audio.play(clip, _audioSource.mute ? 0.0f : 1.0f, true);
}

void SoundManager::SetMute(bool mute) {
    _audioSource.mute = mute;
    if (_audioSource.voice != 0) engine().audio().setVolume(_audioSource.voice, mute ? 0.0f : 1.0f);
}

bool SoundManager::playing() const {
    return _audioSource.voice != 0 && engine().audio().playing(_audioSource.voice);
}

}  // namespace game
