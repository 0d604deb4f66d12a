#pragma once
// SoundManager: the one music player of the run, on the object "SoundManager" kept across scene
// changes. A clip asked for again keeps playing, so music runs on across scenes that ask for the
// same clip. Only the music is muted here; every other sound checks bIsSound when it plays.

#include <string>

#include "engine/core/Component.h"

namespace hf {
class Scene;
}

namespace game {

class SoundManager : public hf::Component {
public:
    // Finds the music player, or creates the object "SoundManager" carrying one.
    static SoundManager& Instance(hf::Scene& scene);

    // Stage music by stage kind 1-6 ("Audio/t1" ... "Audio/t6"); "Audio/t1" for any other kind.
    static std::string StageMusic(int stageKind);

    // Loops `clip` from its start, unless the music source already holds it (then it plays on).
    void PlayBGM(const std::string& clip);
    void SetMute(bool mute);

    // The clip the music source holds ("" before the first PlayBGM) and whether it is muted.
    const std::string& clip() const { return _audioSource.clip; }
    bool muted() const { return _audioSource.mute; }
    bool playing() const;

protected:
    void awake() override;
    void onDestroy() override;

private:
    // The music source: its clip, mute flag and the backend voice that plays it.
    struct MusicSource {
        std::string clip;
        bool mute = false;
        int voice = 0;
    };
    MusicSource _audioSource;
};

}  // namespace game
