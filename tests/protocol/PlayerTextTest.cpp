// What a player's game says about itself, checked before anyone else's game shows it.

#include <gtest/gtest.h>

#include <string>

#include "protocol/MatchProtocol.h"
#include "protocol/PlayerText.h"

namespace {

using protocol::PlayerText;

// Uses the same cases as the OpponentProfile name test, so both cleaners are held to one set of
// rules; a changed rule needs both tables changed.
TEST(PlayerTextTest, NamesAreCleanedAndBounded) {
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
        {std::string(30, 'a'), std::string(protocol::kMaxNameChars, 'a')},
        {"\x01\x02", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.raw);
        EXPECT_EQ(PlayerText::cleanName(c.raw), c.clean);
    }
}

// Also the same table as for OpponentProfile: "KR" becomes "kr", and "usa" is not shortened to
// "us" but becomes "none".
TEST(PlayerTextTest, CountriesAreTwoLettersOrNone) {
    const struct {
        const char *raw, *clean;
    } cases[] = {{"us", "us"},        {"KR", "kr"},   {"none", "none"}, {"", "none"},
                 {"../../x", "none"}, {"u/", "none"}, {"usa", "none"},  {"1a", "none"}};
    for (const auto& c : cases) EXPECT_EQ(PlayerText::cleanCountry(c.raw), c.clean) << c.raw;
}

TEST(PlayerTextTest, OnlyAPngHeaderOfAFewPixelsIsPlausible) {
    auto header = [](unsigned w, unsigned h) {
        // The length is given because the literal contains zero bytes, where a plain conversion to
        // a string would stop.
        std::string s("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
        // PNG stores sizes with the highest byte first, so 1025 becomes 00 00 04 01.
        for (unsigned v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
        // Zeros stand where the rest of the header and its checksum belong, so the check cannot
        // depend on a correct checksum.
        return s + std::string(13, '\0');
    };
    EXPECT_TRUE(PlayerText::plausiblePng(header(130, 130)));
    // 1024 is the largest side accepted; 1025 below is one too many.
    EXPECT_TRUE(PlayerText::plausiblePng(header(1024, 1)));
    EXPECT_FALSE(PlayerText::plausiblePng(header(1025, 10)));
    EXPECT_FALSE(PlayerText::plausiblePng(header(0, 10)));
    EXPECT_FALSE(PlayerText::plausiblePng(header(0x7f7f0000, 10)));
    // Twenty bytes end right after the width, before the height.
    EXPECT_FALSE(PlayerText::plausiblePng(header(10, 10).substr(0, 20)));
    // Long enough to hold a header, so it is the signature that fails.
    EXPECT_FALSE(PlayerText::plausiblePng("GIF89a" + std::string(40, '\0')));
}

}  // namespace
