#pragma once
// IngameBgm: the challenge scene's music choice. At creation it takes the stage music of
// iStageKind and, with sound on, has the music player (SoundManager) play it.

#include <array>
#include <string>

#include "engine/core/Component.h"

namespace game {

class IngameBgm : public hf::Component {
public:
    // The clip its own source holds: the stage music of the stage kind.
    const std::string& clip() const { return _Bgm; }

protected:
    void awake() override;

private:
    std::array<std::string, 6> clips_;
    std::string _Bgm;
};

}  // namespace game
