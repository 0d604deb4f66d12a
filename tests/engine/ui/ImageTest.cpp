// Image natural size from PNG pictures in the asset folder, native sizing and fill clamping.

#include <gtest/gtest.h>

#include <fstream>

#include "UiFixture.h"
#include "engine/ui/Image.h"

namespace {

// A PNG signature and header chunk for a picture of w x h (enough for the size probe).
void writePngHeader(const std::filesystem::path& file, std::uint32_t w, std::uint32_t h) {
    // An ofstream does not create missing folders, so they have to exist before the file is
    // opened.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    const unsigned char head[16] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    // PNG stores both numbers with the highest byte first; shifting gives that order on any
    // machine. A width of 480 becomes 0, 0, 1, 224.
    for (std::uint32_t v : {w, h}) {
        const char be[4] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
        out.write(be, 4);
    }
    out << "padding";
}

// The folder is declared before the engine because the engine's initialiser reads its path, and so
// it also outlives the engine.
struct ImageTest : ::testing::Test {
    testing_support::TempDir dir;
    hf::Engine engine{[this] {
        hf::EngineConfig c = ui_test::UiFixture::config(dir);
        c.assetDir = dir.path() / "assets";
        return c;
    }()};
};

TEST_F(ImageTest, NaturalSizeComesFromThePictureAndSizesTheElement) {
    writePngHeader(dir.path() / "assets/UI/0_main/title.png", 480, 210);
    auto& root = engine.scene().createObject("Canvas");
    root.addComponent<hf::Canvas>();
    auto& o = engine.scene().createObject("Title", &root);
    auto& rt = o.addComponent<hf::RectTransform>();
    auto& image = o.addComponent<hf::Image>();

    // A missing picture leaves the default 100 x 100 size alone, and the same component must still
    // accept a valid name afterwards.
    image.setSprite("UI/0_main/missing");
    EXPECT_FALSE(image.hasNaturalSize());
    EXPECT_FALSE(image.setNativeSize());
    EXPECT_EQ(rt.sizeDelta, (hf::Vec2{100, 100}));

    image.setSprite("UI/0_main/title");
    EXPECT_EQ(image.naturalSize(), (hf::Vec2{480, 210}));
    ASSERT_TRUE(image.setNativeSize());
    EXPECT_EQ(rt.rect().size, (hf::Vec2{480, 210}));
}

TEST_F(ImageTest, FillAmountStaysWithinZeroAndOne) {
    auto& image = engine.scene().createObject("Bar").addComponent<hf::Image>();
    // NaN needs its own row: std::clamp would return it unchanged, and NaN compares equal to
    // nothing.
    for (auto [in, out] : {std::pair{0.25f, 0.25f}, {-1.0f, 0.0f}, {3.0f, 1.0f}, {std::nanf(""), 0.0f}}) {
        image.setFillAmount(in);
        EXPECT_EQ(image.fillAmount(), out);
    }
}

}  // namespace
