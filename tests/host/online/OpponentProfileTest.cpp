// Opponent identities from the network: cleaning, bounds and refusals, and the picture check.

#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/platform/ImageDecode.h"
#include "host/online/OpponentPicture.h"
#include "host/online/OpponentProfile.h"
#include "support/TempDir.h"
#include "tests/host/online/OnlineHosts.h"

namespace {

using host::OpponentPicture;
using host::OpponentProfile;

// Invalid bytes and control characters are dropped before the ends are trimmed: taking \xc0\xaf
// out of " overlong" leaves a leading space that must go too. \xed\xa0\x80 spells a surrogate,
// which UTF-8 forbids, while \xc2\x85 is valid UTF-8 for a control character, U+0085. In new
// cases, the letter after a \x escape must not be a hex digit, or the compiler takes it into the
// escape.
TEST(OpponentProfileTest, NamesAreCleanedAndBounded) {
    const struct {
        std::string raw, clean;
    } cases[] = {
        {"Alice", "Alice"},
        {"  Bob  ", "Bob"},
        {"Ma\x01l\nlo\x7fry", "Mallory"},
        {"bad\xff\xfe utf8", "bad utf8"},
        {"\xc0\xaf overlong", "overlong"},
        {"\xed\xa0\x80surrogate", "surrogate"},
        {"\xc2\x85next line", "next line"},
        {"\xec\x9d\xb4\xec\x88\x98\xeb\xb9\x88", "\xec\x9d\xb4\xec\x88\x98\xeb\xb9\x88"},  // Korean kept
        {std::string(30, 'a'), std::string(OpponentProfile::kMaxNameChars, 'a')},
        {"\x01\x02", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(OpponentProfile::cleanName(c.raw), c.clean);
    }
}

// Letters are lower-cased, and whatever is not exactly two of them becomes "none" instead of an
// error, so path pieces such as "../../x" never come through.
TEST(OpponentProfileTest, CountriesAreTwoLettersOrNone) {
    const struct {
        const char *raw, *clean;
    } cases[] = {{"us", "us"},        {"KR", "kr"},   {"none", "none"}, {"", "none"},
                 {"../../x", "none"}, {"u/", "none"}, {"usa", "none"},  {"1a", "none"}};
    for (const auto& c : cases) EXPECT_EQ(OpponentProfile::cleanCountry(c.raw), c.clean) << c.raw;
}

TEST(OpponentProfileTest, IdentityFieldsAreCheckedAndRoundTrip) {
    OpponentProfile p;
    p.name = "Zoe";
    p.country = "ca";
    p.ball = 3;
    p.rim = 2;
    p.bonus = 5;
    p.winRate = 100;
    auto back = OpponentProfile::fromFields(p.toFields());
    ASSERT_TRUE(back);
    // Compares the field maps, so each field that toFields writes is covered without naming it
    // here.
    EXPECT_EQ(back->toFields(), p.toFields());

    auto fields = p.toFields();
    // An empty name does not refuse the profile; it is replaced by "Player".
    fields["name"] = "";
    EXPECT_EQ(OpponentProfile::fromFields(fields)->name, "Player");
    for (const char* field : {"ball", "rim", "bonus", "rate"})
        for (const char* bad : {"-1", "6", "101", "+1", " 1", "1.5", "", "0x1"}) {
            if (std::string(field) == "rate" && std::string(bad) == "6") continue;  // 6 is a fine rate
            // Starts from good fields each time, so the one bad value is the only cause for
            // refusal. "+1", " 1", "1.5" and "0x1" are forms that a lenient number parser would
            // take.
            auto f = p.toFields();
            f[field] = bad;
            EXPECT_FALSE(OpponentProfile::fromFields(f)) << field << "=" << bad;
        }
}

TEST(OpponentPictureTest, OnlyAPictureThatDecodesIsWrittenAndOnlyIntoTheDataFolder) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "oppIcon.png";
    const std::string good = online_test::pngBytes(130, 130);
    ASSERT_TRUE(OpponentPicture::store(dir.path(), good));
    EXPECT_EQ(hf::Files::readText(file).value_or(""), good);

    std::string huge = online_test::pngBytes(4, 4);
    // Bytes 16 and 17 are the top half of the PNG width, after the 8-byte signature, the 4-byte
    // length and "IHDR"; the width becomes 0x7f7f0004.
    huge[16] = huge[17] = 0x7f;  // the header claims a picture of millions of pixels a side
    std::string truncated = good.substr(0, good.size() / 2);
    for (const std::string& bad : {std::string("GIF89a....."), huge, truncated, std::string()}) {
        // Puts a good picture back before each bad one, so its absence afterwards shows that the
        // refusal itself removed it.
        ASSERT_TRUE(hf::Files::writeAtomic(file, good));
        EXPECT_FALSE(OpponentPicture::store(dir.path(), bad));
        EXPECT_FALSE(hf::Files::exists(file));  // no earlier opponent's picture stays
    }
    // Counts whatever is in the folder, so a leftover temporary file would fail the test as well.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 0u);
}

}  // namespace
