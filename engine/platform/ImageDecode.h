#pragma once
// ImageDecode: PNG, JPEG and WebP bytes or files to RGBA pictures (SDL2_image), and PNG output
// for screenshots. Bad bytes, other formats or oversized pictures give an empty Picture and a
// log line, never a crash. So does a picture whose data is far larger than its stated size needs
// (more than twice its raw pixels and kSlackBytes): such data only makes the decoder work long.

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "engine/platform/Picture.h"

namespace hf {

class ImageDecode {
public:
    // Limits on what is decoded: file size, side length and pixel count (checked in the header).
    static constexpr std::size_t kMaxBytes = 16u << 20;
    static constexpr std::uint32_t kMaxSide = 8192;
    static constexpr std::uint64_t kMaxPixels = 16u << 20;
    static constexpr std::size_t kSlackBytes = 256u << 10;

    // Tighter limits for pictures that come from outside (a service's answers).
    struct Limits {
        std::uint32_t maxSide = kMaxSide;
        std::uint64_t maxPixels = kMaxPixels;
    };

    static Picture decode(const std::vector<std::uint8_t>& bytes);
    static Picture decode(const std::vector<std::uint8_t>& bytes, const Limits& limits);
    static Picture decode(std::span<const std::uint8_t> bytes, const Limits& limits);
    static Picture load(const std::filesystem::path& file);
    // Writes a PNG; false (logged) when the picture is empty or the file cannot be written.
    static bool savePng(const Picture& image, const std::filesystem::path& file);
    // A bilinear resize to width x height (used for pictures decoded into a fixed size).
    static Picture resized(const Picture& image, int width, int height);
};

}  // namespace hf
