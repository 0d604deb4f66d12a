#pragma once
// SceneChecksum: one number for the state of a running game, as a session recording checks it
// every 60 frames: every active object's name, world position and rotation, every rigid body's
// velocities, and the store's fields. Two runs that agree on it have played alike.

#include <cstdint>

namespace hf {
class Scene;
}

namespace game {

class SceneChecksum {
public:
    static std::uint64_t of(const hf::Scene& scene);
};

}  // namespace game
