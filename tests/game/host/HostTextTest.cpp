// Decimal and field parsing of inbound host texts.

#include <gtest/gtest.h>

#include <climits>

#include "game/host/HostText.h"

using game::HostText;

TEST(HostTextTest, DecimalAcceptsBlanksSignAndThe32BitRangeOnly) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {" 12 ", 12},
        {"+5", 5},
        {"-0", 0},
        {"007", 7},
        {"\t-42\n", -42},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"12a", std::nullopt},
        {"", std::nullopt},
        {" ", std::nullopt},
        {"1 2", std::nullopt},
        {"+", std::nullopt},
        {"- 5", std::nullopt},
        {"+-5", std::nullopt},
        {"1.5", std::nullopt},
        {"0x10", std::nullopt},
        {"\xEF\xBC\x90", std::nullopt},  // full-width digit zero
    };
    for (const Case& c : cases) EXPECT_EQ(HostText::ParseDecimal(c.text), c.expected) << '"' << c.text << '"';
}

TEST(HostTextTest, SplitKeepsEmptyFields) {
    using V = std::vector<std::string>;
    EXPECT_EQ(HostText::Split("a||b"), (V{"a", "", "b"}));
    EXPECT_EQ(HostText::Split(""), (V{""}));
    EXPECT_EQ(HostText::Split("|"), (V{"", ""}));
    EXPECT_EQ(HostText::Split("1|2|3|"), (V{"1", "2", "3", ""}));
}
