#include "engine/ui/Image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <optional>

#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

namespace hf {

namespace {

// Width and height from a PNG file's header chunk, without decoding the picture.
std::optional<Vec2> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<unsigned char, 24> head{};
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return std::nullopt;
    static constexpr std::array<unsigned char, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature.begin(), kSignature.end(), head.begin())) return std::nullopt;
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t{head[at]} << 24) | (std::uint32_t{head[at + 1]} << 16) |
               (std::uint32_t{head[at + 2]} << 8) | std::uint32_t{head[at + 3]};
    };
    return Vec2{static_cast<float>(be32(16)), static_cast<float>(be32(20))};
}

}  // namespace

void Image::setSprite(std::string path) {
    sprite_ = std::move(path);
    naturalSize_ = {0, 0};
    if (sprite_.empty()) return;
    if (auto file = engine().resources().findImage(sprite_))
        if (auto size = pngSize(*file)) naturalSize_ = *size;
}

void Image::setSprite(std::string path, Vec2 naturalSize) {
    sprite_ = std::move(path);
    naturalSize_ = naturalSize;
}

bool Image::setNativeSize() {
    auto* rt = getComponent<RectTransform>();
    if (!rt || !hasNaturalSize()) return false;
    // Keep the element's span over its anchors; the rest becomes the picture's size.
    UiRect r = rt->rect();
    rt->sizeDelta = rt->sizeDelta + (naturalSize_ - r.size);
    return true;
}

void Image::setFillAmount(float amount) {
    fillAmount_ = std::isnan(amount) ? 0.0f : std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace hf
