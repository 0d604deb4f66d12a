// The built country flags: every two-letter country code has a picture of its own at the versus
// screens' flag size, drawn in shapes (no lettered stand-in badge), and only territories flying
// another country's flag look exactly like it.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/platform/ImageDecode.h"
#include "support/AssetManifest.h"

namespace {

// ISO 3166-1 alpha-2, lower case: the codes a host may name a player's country by.
const char* const kCountryCodes =
    "ad ae af ag ai al am ao aq ar as at au aw ax az ba bb bd be bf bg bh bi bj bl bm bn bo bq br bs bt bv bw by "
    "bz ca cc cd cf cg ch ci ck cl cm cn co cr cu cv cw cx cy cz de dj dk dm do dz ec ee eg eh er es et fi fj fk "
    "fm fo fr ga gb gd ge gf gg gh gi gl gm gn gp gq gr gs gt gu gw gy hk hm hn hr ht hu id ie il im in io iq ir "
    "is it je jm jo jp ke kg kh ki km kn kp kr kw ky kz la lb lc li lk lr ls lt lu lv ly ma mc md me mf mg mh mk "
    "ml mm mn mo mp mq mr ms mt mu mv mw mx my mz na nc ne nf ng ni nl no np nr nu nz om pa pe pf pg ph pk pl pm "
    "pn pr ps pt pw py qa re ro rs ru rw sa sb sc sd se sg sh si sj sk sl sm sn so sr ss st sv sx sy sz tc td tf "
    "tg th tj tk tl tm tn to tr tt tv tw tz ua ug um us uy uz va vc ve vg vi vn vu wf ws ye yt za zm zw";

constexpr int kFlagWidth = 120;
constexpr int kFlagHeight = 80;

std::vector<std::string> countryCodes() {
    std::istringstream in(kCountryCodes);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

// Codes whose picture is the same as another's: territories that fly their sovereign's flag, and
// two countries whose real flags differ only in proportions.
const std::vector<std::set<std::string>> kSameFlag = {
    {"no", "bv", "sj"},
    {"au", "hm"},
    {"us", "um"},
    {"nl", "bq"},
    {"fr", "bl", "gf", "gp", "mf", "mq", "pm", "re", "yt"},
    {"id", "mc"},
};

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FlagPictures, EveryCountryHasItsOwnDrawingAtFlagSize) {
    std::vector<std::string> codes = countryCodes();
    ASSERT_EQ(codes.size(), 249u);
    codes.push_back("none");

    std::vector<std::string> manifest = testing_support::assetManifest();
    hf::Resources res(HF_DEFAULT_ASSET_DIR);
    std::map<std::vector<std::uint8_t>, std::set<std::string>> byPixels;
    for (const std::string& code : codes) {
        SCOPED_TRACE(code);
        const std::string path = "UI/etc/middle/" + code;
        EXPECT_NE(std::find(manifest.begin(), manifest.end(), path), manifest.end()) << "not in the manifest";
        auto file = res.findImage(path);
        ASSERT_TRUE(file) << "not built";
        hf::Picture img = hf::ImageDecode::load(*file);
        EXPECT_EQ(img.width, kFlagWidth);
        EXPECT_EQ(img.height, kFlagHeight);
        byPixels[img.rgba].insert(code);

        // The drawing the picture was made from: shapes only, never a badge lettered with the code.
        std::string svg = readText(std::filesystem::path(HF_ART_SVG_DIR) / (path + ".svg"));
        ASSERT_FALSE(svg.empty()) << "drawing not kept beside the build";
        EXPECT_EQ(svg.find("<text"), std::string::npos) << "flag drawn as lettering";
    }

    std::set<std::set<std::string>> shared;
    for (const auto& [pixels, group] : byPixels)
        if (group.size() > 1) shared.insert(group);
    std::set<std::set<std::string>> expected(kSameFlag.begin(), kSameFlag.end());
    EXPECT_EQ(shared, expected) << "codes drawn alike other than the territories flying another's flag";
}

}  // namespace
