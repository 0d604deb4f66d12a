/*
 * Reads a picture file and decodes it into a shared picture, or returns null with a state that
 * tells why. Files that are too large or do not decode are removed on the way, while a missing or
 * empty one is only reported.
 */
#include "game/services/PictureFile.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageDecode.h"

namespace game {

std::shared_ptr<const hf::Picture> PictureFile::load(const std::string& path, const hf::ImageDecode::Limits& limits,
                                                     State* state) {
    auto set = [&](State s) {
        if (state) *state = s;
    };
    // The cap is 2 * 4 * 720 * 1280 = 7,372,800 bytes plus the decoder's slack, whichever limits
    // the caller passed.
    hf::Files::ReadResult read = hf::Files::read(path, kMaxFileBytes);
    if (read.status == hf::Files::ReadStatus::Missing || read.status == hf::Files::ReadStatus::NotRegular ||
        read.status == hf::Files::ReadStatus::Unreadable) {
        set(State::Missing);
        return nullptr;
    }
    if (read.status == hf::Files::ReadStatus::TooLarge) {
        hf::Log::warn("services", "picture file too large, removed from the cache: " + path);
        hf::Files::remove(path);
        set(State::Undecodable);
        return nullptr;
    }
    if (read.bytes.empty()) {
        set(State::Empty);
        return nullptr;
    }
    // The span only borrows read.bytes, so the read result has to stay alive until decoding ends.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(read.bytes.data()),
                                              read.bytes.size());
    hf::Picture picture = hf::ImageDecode::decode(bytes, limits);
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
