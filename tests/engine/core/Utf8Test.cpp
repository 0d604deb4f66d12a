// UTF-8 checks on outside text: what is well-formed, what is replaced, and cuts that keep whole
// characters.

#include <gtest/gtest.h>

#include "engine/core/Utf8.h"

TEST(Utf8Test, InvalidBytesBecomeReplacementCharacters) {
    const std::string r = "\xEF\xBF\xBD";
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xF0\x9F\x8F\x80 ball", "\xF0\x9F\x8F\x80 ball"},
        {"a\xFF"
         "b",
         "a" + r + "b"},
        {"\xC3", r},                          // cut short
        {"\xC0\xAF", r + r},                  // overlong
        {"\xED\xA0\x80", r + r + r},          // a surrogate
        {"\xF4\x90\x80\x80", r + r + r + r},  // past U+10FFFF
        {"\xE2\x82", r + r},                  // three-byte form cut short
        {std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hf::Utf8::sanitize(c.in), c.out);
        EXPECT_TRUE(hf::Utf8::valid(hf::Utf8::sanitize(c.in)));
        EXPECT_EQ(hf::Utf8::valid(c.in), c.in == c.out);
    }
}

TEST(Utf8Test, TruncationKeepsWholeCharacters) {
    EXPECT_EQ(hf::Utf8::truncate("abc", 5), "abc");
    EXPECT_EQ(hf::Utf8::truncate("abcdef", 3), "abc");
    EXPECT_EQ(hf::Utf8::truncate("\xC3\xA9\xC3\xA9", 3), "\xC3\xA9");
    EXPECT_EQ(hf::Utf8::truncate("\xF0\x9F\x8F\x80", 3), "");
    EXPECT_EQ(hf::Utf8::truncate("x\xE6\x97\xA5\xE6\x9C\xAC", 6), "x\xE6\x97\xA5");
}
