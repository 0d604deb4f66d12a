#include "engine/platform/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace hf {

namespace {
Picture fromSurface(SDL_Surface* loaded) {
    Picture out;
    if (!loaded) return out;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * out.width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}
}  // namespace

Picture ImageDecode::decode(const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) {
        Log::warn("image", "no bytes to decode");
        return {};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    Picture img = fromSurface(rw ? IMG_Load_RW(rw, 1) : nullptr);
    if (img.empty()) Log::warn("image", std::string("cannot decode picture: ") + IMG_GetError());
    return img;
}

Picture ImageDecode::load(const std::filesystem::path& file) {
    Picture img = fromSurface(IMG_Load(file.string().c_str()));
    if (img.empty()) Log::warn("image", "cannot load picture '" + file.string() + "': " + IMG_GetError());
    return img;
}

bool ImageDecode::savePng(const Picture& image, const std::filesystem::path& file) {
    if (image.empty()) {
        Log::warn("image", "no picture to write to '" + file.string() + "'");
        return false;
    }
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    if (file.has_parent_path()) {
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
    }
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::warn("image", "cannot write '" + file.string() + "': " + IMG_GetError());
    return ok;
}

Picture ImageDecode::resized(const Picture& image, int width, int height) {
    Picture out;
    if (image.empty() || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        float sy = std::clamp((y + 0.5f) * image.height / height - 0.5f, 0.0f, image.height - 1.0f);
        int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, image.height - 1);
        float fy = sy - y0;
        for (int x = 0; x < width; ++x) {
            float sx = std::clamp((x + 0.5f) * image.width / width - 0.5f, 0.0f, image.width - 1.0f);
            int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, image.width - 1);
            float fx = sx - x0;
            for (int c = 0; c < 4; ++c) {
                float a = image.pixel(x0, y0)[c] * (1 - fx) + image.pixel(x1, y0)[c] * fx;
                float b = image.pixel(x0, y1)[c] * (1 - fx) + image.pixel(x1, y1)[c] * fx;
                out.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(a * (1 - fy) + b * fy));
            }
        }
    }
    return out;
}

}  // namespace hf
