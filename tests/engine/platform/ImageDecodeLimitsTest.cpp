// Picture decoding against hostile bytes: only whole PNG, JPEG or WebP files within the size
// limits are handed to the decoder; the rest give an empty picture and a log line.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/ImageDecode.h"
#include "support/TestPictures.h"

namespace {

// An unreadable fixture gives an empty vector here, not an error, so a caller has to check for
// that before it cuts or changes the bytes.
std::vector<std::uint8_t> fixturePng() {
    auto bytes =
        hf::Files::readBytes(std::filesystem::path(HF_TEST_FIXTURES).parent_path() / "fuzz/corpus/picture/white.png");
    return bytes.value_or(std::vector<std::uint8_t>{});
}

// Most significant byte first, as PNG stores its numbers: 8193 is 0x00002001 and goes in as 00 00
// 20 01.
void put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) b.push_back(static_cast<std::uint8_t>(v >> s));
}

// A PNG of one chunk sequence with right checksums: IHDR of the given size, then IEND.
std::vector<std::uint8_t> headerOnlyPng(std::uint32_t width, std::uint32_t height) {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    auto chunk = [&](const char* type, const std::vector<std::uint8_t>& data) {
        put32(b, static_cast<std::uint32_t>(data.size()));
        // The length counts the data alone, while the checksum covers type and data, so the start
        // is taken after the length is written.
        const std::size_t start = b.size();
        b.insert(b.end(), type, type + 4);
        b.insert(b.end(), data.begin(), data.end());
        std::uint32_t crc = 0xFFFFFFFFu;
        for (std::size_t i = start; i < b.size(); ++i) crc = table[(crc ^ b[i]) & 0xFF] ^ (crc >> 8);
        put32(b, crc ^ 0xFFFFFFFFu);
    };
    std::vector<std::uint8_t> ihdr;
    put32(ihdr, width);
    put32(ihdr, height);
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});
    chunk("IHDR", ihdr);
    chunk("IEND", {});
    return b;
}

}  // namespace

TEST(ImageDecodeLimits, OnlyWholePicturesWithinTheLimitsAreDecoded) {
    const auto good = fixturePng();
    ASSERT_FALSE(good.empty());
    EXPECT_FALSE(hf::ImageDecode::decode(good).empty());

    std::vector<std::uint8_t> truncated = good;
    truncated.resize(good.size() - 5);
    std::vector<std::uint8_t> badChecksum = good;
    // Offset 40 is the last letter of the second chunk's type: 8 bytes of signature, 25 of IHDR, 4
    // of length, then three letters. The checksum covers the type, so one flipped bit makes it
    // wrong.
    badChecksum[40] ^= 0x01;
    const auto tooWide = headerOnlyPng(hf::ImageDecode::kMaxSide + 1, 1);
    // The file is 45 bytes long, yet its header claims 67,108,864 pixels, 256 MiB at four bytes
    // each.
    const auto tooMany = headerOnlyPng(8192, 8192);
    const std::vector<std::uint8_t> bmp = {'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0};
    const std::vector<std::uint8_t> text = {'h', 'e', 'l', 'l', 'o'};
    const std::vector<std::vector<std::uint8_t>> refused = {truncated, badChecksum, tooWide, tooMany, bmp, text};
    for (const auto& bytes : refused) {
        // A fresh capture for each input, so the warning of one refusal can't pass for that of the
        // next.
        testing::internal::CaptureStderr();
        EXPECT_TRUE(hf::ImageDecode::decode(bytes).empty());
        EXPECT_NE(testing::internal::GetCapturedStderr().find("[warn] image:"), std::string::npos);
    }
}

// /dev/zero never reaches an end, so a loader that read it until end of file would not come back.
TEST(ImageDecodeLimits, PictureFilesAreReadAsRegularFilesOnly) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(hf::ImageDecode::load("/dev/zero").empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("refused"), std::string::npos);
}

TEST(ImageDecodeLimits, DataFarLargerThanThePictureNeedsIsRefusedBeforeDecoding) {
    const std::string small = testing_support::pngBytes(64, 64, 10, 200, 30);
    auto bytes = [](const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); };
    ASSERT_FALSE(hf::ImageDecode::decode(bytes(small)).empty());
    // Some padding is fine (metadata, a colour profile); megabytes for 64 x 64 pixels are not.
    EXPECT_FALSE(
        hf::ImageDecode::decode(bytes(testing_support::withPngChunk(small, "tEXt", std::string(100000, 'x')))).empty());
    // 3 MiB for 4,096 pixels is 768 bytes a pixel, against about 24 in the accepted case. The log
    // text shows that the amount of data was the reason, not a badly built chunk.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(hf::ImageDecode::decode(bytes(testing_support::withPngChunk(small, "tEXt", std::string(3u << 20, 'x'))))
                    .empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("far more data than its size needs"), std::string::npos);
}

TEST(ImageDecodeLimits, ACallersTighterLimitsRefuseLargerPictures) {
    const std::string png = testing_support::pngBytes(600, 300, 10, 20, 30);
    const std::vector<std::uint8_t> bytes(png.begin(), png.end());
    EXPECT_EQ(hf::ImageDecode::decode(bytes).width, 600);
    // 600 x 300 is 180,000 pixels: under 1 << 20 here, so the width alone refuses it. On the next
    // line both sides fit and the count fails.
    EXPECT_TRUE(hf::ImageDecode::decode(bytes, {512, 1u << 20}).empty());  // too wide
    EXPECT_TRUE(hf::ImageDecode::decode(bytes, {1024, 100000}).empty());   // too many pixels
    // Limits equal to the picture's own size let it through, so both are inclusive.
    EXPECT_EQ(hf::ImageDecode::decode(bytes, {600, 600 * 300}).height, 300);
}
