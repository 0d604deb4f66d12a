#pragma once
// PictureFile: a downloaded picture file read and decoded by the engine's image decoder (PNG,
// JPEG, WebP), within the size a service's picture may have. A file that is there but does not
// decode (or is larger than its kind allows) is deleted, so the cache never keeps bytes that
// cannot be shown and the next download fetches it again.

#include <memory>
#include <string>

#include "engine/platform/ImageDecode.h"
#include "engine/platform/Picture.h"

namespace game {

class PictureFile {
public:
    enum class State { Missing, Empty, Undecodable, Ok };
    // What a service's picture may hold once decoded: a wall icon at most 512 x 512 pixels (1 MB),
    // a screen picture (the wall's background and buttons, a promotion poster) at most the
    // canvas's 720 x 1280 reference pixels (3.5 MB). Either decodes in well under a frame's time
    // however its data is made; larger pictures are refused before they are decoded.
    static constexpr hf::ImageDecode::Limits kIcon{512, 512 * 512};
    static constexpr hf::ImageDecode::Limits kScreen{1280, 720 * 1280};
    // Files larger than this are not read (what such a picture can need; downloads stop sooner).
    static constexpr std::size_t kMaxFileBytes = 2 * 4 * 720 * 1280 + hf::ImageDecode::kSlackBytes;

    // The picture, or null when the file is missing, empty or undecodable (then deleted).
    static std::shared_ptr<const hf::Picture> load(const std::string& path, const hf::ImageDecode::Limits& limits,
                                                   State* state = nullptr);
};

}  // namespace game
