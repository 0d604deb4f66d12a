/*
 * Turns picture bytes into RGBA pixels, checking them before SDL_image sees them. The span form of
 * decode() does the work for the other forms and for load(): it reads type and size from the
 * header, applies the limits, walks a PNG's chunks, then decodes and copies the rows out. The
 * order matters, since the costlier steps rely on the size having passed. savePng() and resized()
 * start from a finished Picture. Failure shows as an empty Picture, or as false from savePng().
 */
#include "engine/platform/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

namespace hf {

namespace {
// Takes ownership of the surface and frees it on both paths after the null test. A null surface or
// a failed conversion gives an empty Picture.
Picture fromSurface(SDL_Surface* loaded) {
    Picture out;
    if (!loaded) return out;
    // The format names the channels from the high bits down, so on a little-endian machine the
    // bytes in memory run R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return out;
    out.width = rgba->w;
    out.height = rgba->h;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    SDL_LockSurface(rgba);
    // Rows are copied singly because a surface may pad them: 3 pixels need 12 bytes, while the
    // pitch may be 16.
    for (int y = 0; y < out.height; ++y)
        std::memcpy(&out.rgba[static_cast<std::size_t>(y) * out.width * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch,
                    static_cast<std::size_t>(out.width) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return out;
}
}  // namespace

namespace {

// Does no bounds check: the caller must know that the bytes are there, and ask for at most 4.
std::uint32_t bigEndian(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}
// Starts from the last byte, the most significant: 2C 01 gives 0x012C, which is 300. Bounds are
// the caller's duty here too.
std::uint32_t littleEndian(std::span<const std::uint8_t> b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
    return v;
}

// A PNG is taken whole only: every chunk inside the bytes with its checksum right, IHDR first and
// IEND last. (The PNG reader otherwise keeps reading past a damaged chunk for a very long time.)
bool wholePng(std::span<const std::uint8_t> b) {
    // The usual CRC-32 table, one entry per byte value, built on the first call and then kept.
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Skips the signature, which readHeader() has already matched.
    std::size_t at = 8;
    bool first = true;
    // A chunk takes at least 12 bytes: length, type and checksum of 4 each.
    while (at + 12 <= b.size()) {
        const std::uint64_t length = bigEndian(b, at, 4);
        // The length is 64 bits wide so that the sum cannot wrap, and PNG allows no length above
        // this bound.
        if (length > 0x7FFFFFFFu || at + 12 + length > b.size()) return false;
        std::uint32_t crc = 0xFFFFFFFFu;
        // The checksum covers type and data but not the length. For a 13-byte IHDR at 8, it runs
        // over bytes 12 to 28 and is compared with the four bytes at 29.
        for (std::size_t i = at + 4; i < at + 8 + length; ++i) crc = table[(crc ^ b[i]) & 0xFF] ^ (crc >> 8);
        if ((crc ^ 0xFFFFFFFFu) != bigEndian(b, at + 8 + static_cast<std::size_t>(length), 4)) return false;
        const bool ihdr = std::memcmp(b.data() + at + 4, "IHDR", 4) == 0;
        // Refuses both a first chunk that is not IHDR and a second IHDR later on.
        if (first != ihdr) return false;
        first = false;
        // Bytes after IEND are not examined. Data that runs out before it leaves the loop and is
        // refused.
        if (std::memcmp(b.data() + at + 4, "IEND", 4) == 0) return true;
        at += 12 + static_cast<std::size_t>(length);
    }
    return false;
}

// The format and the size its header claims, so no decoder is handed a picture too large to hold.
struct Header {
    const char* type = nullptr;  // SDL_image's name of the format; null when not one we take
    std::uint32_t width = 0, height = 0;
};

Header readHeader(std::span<const std::uint8_t> b) {
    Header h;
    static const std::uint8_t kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach to the end of the height: signature 8, chunk length and type 8, then two
    // sides of 4.
    if (b.size() >= 24 && std::memcmp(b.data(), kPng, 8) == 0) {
        // Whole files only; checked by decode() once the stated size has passed its limits.
        h.type = "PNG";
        h.width = bigEndian(b, 16, 4);
        h.height = bigEndian(b, 20, 4);
        return h;
    }
    if (b.size() >= 4 && b[0] == 0xFF && b[1] == 0xD8) {
        // JPEG: the first start-of-frame segment holds the size.
        std::size_t i = 2;
        // The furthest byte read below is i + 8, the end of the width.
        while (i + 9 < b.size()) {
            if (b[i] != 0xFF) return h;
            const std::uint8_t marker = b[i + 1];
            // Extra FF bytes may pad the space before a marker, so move on by one and look again.
            if (marker == 0xFF) {
                ++i;
                continue;
            }
            const std::size_t length = bigEndian(b, i + 2, 2);
            // C4, C8 and CC lie in this range but do not start a frame; they are stepped over by
            // length like other segments.
            if (marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC)
                return h;  // lossless and arithmetic-coded kinds: not decoded
            if (marker >= 0xC0 && marker <= 0xC2) {
                // Baseline, extended or progressive; the file must end with its end marker.
                if (b[b.size() - 2] != 0xFF || b[b.size() - 1] != 0xD9) return h;
                h.type = "JPG";
                // After the marker come length (2 bytes) and precision (1), then height before
                // width.
                h.height = bigEndian(b, i + 5, 2);
                h.width = bigEndian(b, i + 7, 2);
                return h;
            }
            // The length counts its own two bytes but not the marker, so under 2 is malformed, and
            // a segment of length 16 moves i by 18.
            if (length < 2) return h;
            i += 2 + length;
        }
        return h;
    }
    // 30 bytes cover the deepest read of the three layouts, the height ending at byte 29.
    if (b.size() >= 30 && std::memcmp(b.data(), "RIFF", 4) == 0 && std::memcmp(b.data() + 8, "WEBP", 4) == 0) {
        // Whole files only: the RIFF size and the first chunk's size must fit the bytes.
        const std::uint64_t riff = littleEndian(b, 4, 4), chunk = littleEndian(b, 16, 4);
        // The RIFF size counts from byte 8. A first chunk of 100 bytes needs a RIFF size of at
        // least 112, and so at least 120 bytes in all.
        if (riff + 8 > b.size() || riff < 4 + 8 + chunk || chunk + 20 > b.size()) return h;
        if (std::memcmp(b.data() + 12, "VP8X", 4) == 0) {
            // Sides are stored less one in 24 bits: 799 means 800.
            h.width = littleEndian(b, 24, 3) + 1;
            h.height = littleEndian(b, 27, 3) + 1;
        } else if (std::memcmp(b.data() + 12, "VP8L", 4) == 0) {
            // Two 14-bit fields, each a side less one, packed from the low bit up with the width
            // first.
            const std::uint32_t bits = littleEndian(b, 21, 4);
            h.width = (bits & 0x3FFF) + 1;
            h.height = ((bits >> 14) & 0x3FFF) + 1;
        } else if (std::memcmp(b.data() + 12, "VP8 ", 4) == 0) {
            // The low 14 bits are the side itself and the top two a scaling hint. Zero is possible
            // here, and decode() refuses it.
            h.width = littleEndian(b, 26, 2) & 0x3FFF;
            h.height = littleEndian(b, 28, 2) & 0x3FFF;
        } else {
            return h;
        }
        h.type = "WEBP";
    }
    return h;
}

}  // namespace

Picture ImageDecode::decode(const std::vector<std::uint8_t>& bytes) {
    return decode(std::span<const std::uint8_t>(bytes), Limits{});
}

Picture ImageDecode::decode(const std::vector<std::uint8_t>& bytes, const Limits& limits) {
    return decode(std::span<const std::uint8_t>(bytes), limits);
}

Picture ImageDecode::decode(std::span<const std::uint8_t> bytes, const Limits& limits) {
    if (bytes.empty()) {
        Log::warn("image", "no bytes to decode");
        return {};
    }
    // This bound also keeps the cast to int below in range.
    if (bytes.size() > kMaxBytes) {
        Log::warn("image", "refused a picture of " + std::to_string(bytes.size()) + " bytes");
        return {};
    }
    const Header header = readHeader(bytes);
    if (!header.type) {
        Log::warn("image", "cannot decode picture: not a whole PNG, JPEG or WebP");
        return {};
    }
    // A caller can tighten the limits but not loosen them: a maxSide of 10000 becomes 8192.
    const std::uint32_t maxSide = std::min(limits.maxSide, kMaxSide);
    const std::uint64_t maxPixels = std::min(limits.maxPixels, kMaxPixels);
    // Widened first, as 65536 x 65536 would wrap to 0 in 32 bits.
    const std::uint64_t pixels = static_cast<std::uint64_t>(header.width) * header.height;
    const std::string size = std::to_string(header.width) + "x" + std::to_string(header.height);
    // Both tests are needed: 8192 x 8192 passes the side limit but has four times the pixels
    // allowed.
    if (header.width == 0 || header.height == 0 || header.width > maxSide || header.height > maxSide ||
        pixels > maxPixels) {
        Log::warn("image", "refused a picture of " + size + " pixels");
        return {};
    }
    // Room for twice the raw pixels plus the slack: a 100x100 picture may take 80000 + 262144 =
    // 342144 bytes.
    if (bytes.size() > 2 * 4 * pixels + kSlackBytes) {
        Log::warn("image", "refused a picture of " + size + " pixels in " + std::to_string(bytes.size()) +
                               " bytes: far more data than its size needs");
        return {};
    }
    if (std::strcmp(header.type, "PNG") == 0 && !wholePng(bytes)) {
        Log::warn("image", "cannot decode picture: not a whole PNG");
        return {};
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw to SDL_image, which closes it even when decoding fails.
    Picture img = fromSurface(rw ? IMG_LoadTyped_RW(rw, 1, header.type) : nullptr);
    if (img.empty()) Log::warn("image", std::string("cannot decode picture: ") + IMG_GetError());
    return img;
}

// On a bad picture decode() logs the reason and this adds which file it was.
Picture ImageDecode::load(const std::filesystem::path& file) {
    auto bytes = Files::readBytes(file, kMaxBytes);
    if (!bytes) {
        Log::warn("image", "cannot load picture '" + file.string() + "'");
        return {};
    }
    Picture img = decode(*bytes);
    if (img.empty()) Log::warn("image", "cannot load picture '" + file.string() + "'");
    return img;
}

bool ImageDecode::savePng(const Picture& image, const std::filesystem::path& file) {
    if (image.empty()) {
        Log::warn("image", "no picture to write to '" + file.string() + "'");
        return false;
    }
    // The surface borrows the picture's pixels without copying them, so image must outlive it;
    // freeing the surface leaves them alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                        image.height, 32, image.width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!s) return false;
    // A value here is the reason for refusal, so having one means failure.
    if (auto refused = Files::prepareOutput(file)) {
        SDL_FreeSurface(s);
        Log::warn("image", "cannot write: " + *refused);
        return false;
    }
    bool ok = IMG_SavePNG(s, file.string().c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) Log::warn("image", "cannot write '" + file.string() + "': " + IMG_GetError());
    return ok;
}

// Each output pixel blends the four source pixels around its position. An empty source or a size
// that is not positive gives an empty Picture.
Picture ImageDecode::resized(const Picture& image, int width, int height) {
    Picture out;
    if (image.empty() || width <= 0 || height <= 0) return out;
    out.width = width;
    out.height = height;
    out.rgba.resize(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // The halves line up pixel centres: shrinking 4 rows to 2 samples at 0.5 and 2.5. The
        // clamp matters when enlarging: 2 rows to 4 starts at -0.25, which becomes 0.
        float sy = std::clamp((y + 0.5f) * image.height / height - 0.5f, 0.0f, image.height - 1.0f);
        // On the last row y1 equals y0, so the blend stays inside the picture.
        int y0 = static_cast<int>(sy), y1 = std::min(y0 + 1, image.height - 1);
        float fy = sy - y0;
        for (int x = 0; x < width; ++x) {
            float sx = std::clamp((x + 0.5f) * image.width / width - 0.5f, 0.0f, image.width - 1.0f);
            int x0 = static_cast<int>(sx), x1 = std::min(x0 + 1, image.width - 1);
            float fx = sx - x0;
            for (int c = 0; c < 4; ++c) {
                float a = image.pixel(x0, y0)[c] * (1 - fx) + image.pixel(x1, y0)[c] * fx;
                float b = image.pixel(x0, y1)[c] * (1 - fx) + image.pixel(x1, y1)[c] * fx;
                // The weights add up to 1, so the result stays within 0 to 255 and the cast does
                // not wrap.
                out.rgba[(static_cast<std::size_t>(y) * width + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(a * (1 - fy) + b * fy));
            }
        }
    }
    return out;
}

}  // namespace hf
