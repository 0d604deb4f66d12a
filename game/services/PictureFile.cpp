#include "game/services/PictureFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageDecode.h"

namespace game {

std::shared_ptr<const hf::Picture> PictureFile::load(const std::string& path, State* state) {
    auto set = [&](State s) {
        if (state) *state = s;
    };
    auto bytes = hf::Files::readBytes(path);
    if (!bytes) {
        set(State::Missing);
        return nullptr;
    }
    if (bytes->empty()) {
        set(State::Empty);
        return nullptr;
    }
    hf::Picture picture = hf::ImageDecode::decode(*bytes);
    if (picture.empty()) {
        hf::Log::warn("services", "picture does not decode, removed from the cache: " + path);
        hf::Files::remove(path);
        set(State::Undecodable);
        return nullptr;
    }
    set(State::Ok);
    return std::make_shared<const hf::Picture>(std::move(picture));
}

}  // namespace game
