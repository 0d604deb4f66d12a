// Picture decoding (the opponent's and the player's pictures, PNG, JPEG or WebP bytes): any bytes
// give a picture within the size limits or an empty one.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/platform/ImageDecode.h"
#include "fuzz/FuzzWorld.h"

// The picture library sets up its per-thread error text and its decoders once, on first use; that
// happens here, before the runs, so it is not taken for a leak of one run.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    (void)fuzz::dataDir();
    const std::vector<std::uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xC0, 0x00, 0x0B, 0x08, 0x00, 0x01,
                                            0x00, 0x01, 0x01, 0x01, 0x11, 0x00, 0xFF, 0xD9};
    (void)hf::ImageDecode::decode(jpeg);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> bytes(data, data + size);
    const hf::Picture picture = hf::ImageDecode::decode(bytes);
    if (!picture.empty()) {
        fuzz::check(picture.width > 0 && picture.height > 0, "a decoded picture has a size");
        fuzz::check(static_cast<std::uint64_t>(picture.width) * picture.height <= hf::ImageDecode::kMaxPixels,
                    "a decoded picture is within the pixel limit");
        fuzz::check(picture.rgba.size() == static_cast<std::size_t>(picture.width) * picture.height * 4,
                    "a decoded picture holds its pixels");
    }
    return 0;
}
