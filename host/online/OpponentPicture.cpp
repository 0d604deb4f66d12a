#include "host/online/OpponentPicture.h"

#include <cstdint>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/ImageDecode.h"

namespace host {

namespace {

std::uint32_t bigEndian(const std::string& s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(s[at + i]);
    return v;
}

}  // namespace

bool OpponentPicture::plausiblePng(const std::string& bytes) {
    static const char signature[] = "\x89PNG\r\n\x1a\n";
    if (bytes.size() < 33 || bytes.compare(0, 8, signature, 8) != 0) return false;
    if (bytes.compare(12, 4, "IHDR") != 0) return false;
    const std::uint32_t w = bigEndian(bytes, 16), h = bigEndian(bytes, 20);
    return w >= 1 && h >= 1 && w <= static_cast<std::uint32_t>(kMaxSide) && h <= static_cast<std::uint32_t>(kMaxSide);
}

bool OpponentPicture::store(const std::filesystem::path& dataDir, const std::string& bytes) {
    const std::filesystem::path file = dataDir / kFileName;
    bool ok = false;
    if (bytes.empty()) {
        // No picture sent: nothing to check.
    } else if (!plausiblePng(bytes)) {
        hf::Log::warn("online", "opponent picture refused: not a PNG of at most 1024 pixels a side");
    } else {
        std::vector<std::uint8_t> raw(bytes.begin(), bytes.end());
        hf::Picture decoded = hf::ImageDecode::decode(raw);
        if (decoded.empty())
            hf::Log::warn("online", "opponent picture refused: it does not decode");
        else
            ok = hf::Files::writeAtomic(file, raw);
    }
    if (!ok && hf::Files::exists(file)) hf::Files::remove(file);
    return ok;
}

}  // namespace host
