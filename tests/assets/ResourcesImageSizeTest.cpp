// Picture sizes come from the PNG header of the built pictures; missing or broken files are absent.

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Resources.h"
#include "support/TempDir.h"

TEST(ResourcesImageSize, ReadsBuiltPicturesAndRejectsOthers) {
    hf::Resources built(HF_DEFAULT_ASSET_DIR);
    auto ball = built.imageSize("170923/ball1");
    ASSERT_TRUE(ball);
    EXPECT_EQ(ball->first, 256);  // drawn at the size a ball shows it
    EXPECT_EQ(ball->second, 128);
    EXPECT_FALSE(built.imageSize("UI/none/such"));

    testing_support::TempDir dir;
    std::ofstream(dir.path() / "broken.png") << "not a png at all, but long enough";
    hf::Resources res(dir.path());
    EXPECT_FALSE(res.imageSize("broken"));
}
