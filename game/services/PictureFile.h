#pragma once
// PictureFile: a downloaded picture file read and decoded by the engine's image decoder (PNG,
// JPEG, WebP). A file that is there but does not decode is deleted, so the cache never keeps
// bytes that cannot be shown and the next download fetches it again.

#include <memory>
#include <string>

#include "engine/platform/Picture.h"

namespace game {

class PictureFile {
public:
    enum class State { Missing, Empty, Undecodable, Ok };
    // The picture, or null when the file is missing, empty or undecodable (then deleted).
    static std::shared_ptr<const hf::Picture> load(const std::string& path, State* state = nullptr);
};

}  // namespace game
