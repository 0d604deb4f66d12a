#pragma once
// PictureTextures: textures of pictures decoded at run time (host-written icons, downloaded
// notices) that the UI pass draws, each held while its picture lives. Needs the GL context.

#include <cstddef>
#include <map>
#include <memory>

#include "engine/platform/Picture.h"

namespace hf {

class Texture;

class PictureTextures {
public:
    PictureTextures() = default;
    ~PictureTextures();
    PictureTextures(const PictureTextures&) = delete;
    PictureTextures& operator=(const PictureTextures&) = delete;

    // The texture of a live picture, uploaded on its first use.
    Texture* get(const std::shared_ptr<const Picture>& picture);
    // Lets go of the textures whose picture is gone.
    void releaseGone();
    std::size_t size() const { return textures_.size(); }

private:
    struct Entry {
        std::weak_ptr<const Picture> picture;
        std::unique_ptr<Texture> texture;
    };
    std::map<const Picture*, Entry> textures_;
};

}  // namespace hf
