#pragma once
// TestPictures: small real PNG files' bytes for servers that hand out pictures.

#include <cstdint>
#include <string>

#include "engine/platform/Files.h"
#include "engine/platform/ImageDecode.h"
#include "support/TempDir.h"

namespace testing_support {

// A w x h PNG of one colour with a darker frame.
inline std::string pngBytes(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    hf::Picture p;
    p.width = w;
    p.height = h;
    p.rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            bool edge = x < 4 || y < 4 || x >= w - 4 || y >= h - 4;
            std::uint8_t* px = &p.rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            px[0] = edge ? r / 2 : r;
            px[1] = edge ? g / 2 : g;
            px[2] = edge ? b / 2 : b;
            px[3] = 255;
        }
    TempDir dir;
    auto file = dir.path() / "p.png";
    hf::ImageDecode::savePng(p, file);
    return hf::Files::readText(file).value_or("");
}

// The PNG file `png` with one more chunk (`type`, `data`, its checksum right) before its end:
// a picture whose data is as large as wanted while its stated size stays the same.
inline std::string withPngChunk(const std::string& png, const char* type, const std::string& data) {
    auto be32 = [](std::uint32_t v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8),
                           static_cast<char>(v)};
    };
    std::string body = std::string(type, 4) + data;
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : body) {
        crc ^= c;
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    const std::size_t iend = png.size() - 12;  // the last chunk: IEND, no data
    return png.substr(0, iend) + be32(static_cast<std::uint32_t>(data.size())) + body + be32(crc ^ 0xFFFFFFFFu) +
           png.substr(iend);
}

}  // namespace testing_support
