#pragma once
// Picture: a decoded picture in memory, 8-bit RGBA rows from the top. Produced by ImageDecode and
// the text rasterizer, uploaded by the renderer, written by screenshots.

#include <cstdint>
#include <vector>

namespace hf {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, first row at the top

    bool empty() const { return width <= 0 || height <= 0; }
    // The pixel at (x, y), y from the top; requires 0 <= x < width, 0 <= y < height.
    const std::uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
};

}  // namespace hf
