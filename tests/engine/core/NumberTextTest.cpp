// NumberText::parseInt: the one integer reader of texts from outside, its blanks, sign and range.

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/core/NumberText.h"

using hf::NumberText;

// Pins down which texts the integer parser accepts, by comparing its optional result with an
// expected value or with nullopt. The first test runs a table at the default int width, and the
// others narrow the range or change the type. Refused text always gives nullopt, not a clamped or
// partly read number.
TEST(NumberTextInt, AcceptsBlanksSignAndThe32BitRangeOnly) {
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Blanks, including tabs and vertical tabs, are allowed around the number but not inside it or
    // after the sign. Both ends of the int range are tried with the value just beyond them.
    const Case cases[] = {
        {" 12 ", 12},
        {"+5", 5},
        {"-0", 0},
        {"007", 7},
        {"\t-42\n", -42},
        {"\v7\f", 7},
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
        {"1e3", std::nullopt},
        {"\xEF\xBC\x90", std::nullopt},  // full-width digit zero
    };
    // The quotes in the failure message make blank and empty texts visible.
    for (const Case& c : cases) EXPECT_EQ(NumberText::parseInt(c.text), c.expected) << '"' << c.text << '"';
}

TEST(NumberTextInt, HoldsToTheRangeAskedFor) {
    EXPECT_EQ(NumberText::parseInt("1", 1, 6), 1);
    EXPECT_EQ(NumberText::parseInt("6", 1, 6), 6);
    // Both bounds belong to the range, so 1 and 6 pass while 0 and 7 are refused.
    EXPECT_EQ(NumberText::parseInt("0", 1, 6), std::nullopt);
    EXPECT_EQ(NumberText::parseInt("7", 1, 6), std::nullopt);
    EXPECT_EQ(NumberText::parseInt("-1", 0, INT_MAX), std::nullopt);
}

TEST(NumberTextInt, ReadsEveryWidthUpToALongLong) {
    EXPECT_EQ(NumberText::parseInt<long long>("9223372036854775807"), LLONG_MAX);
    // The lowest value has a magnitude one above LLONG_MAX, so it could not be read as a positive
    // number and then negated.
    EXPECT_EQ(NumberText::parseInt<long long>("-9223372036854775808"), LLONG_MIN);
    EXPECT_EQ(NumberText::parseInt<long long>("9223372036854775808"), std::nullopt);
    EXPECT_EQ(NumberText::parseInt<long long>("-9223372036854775809"), std::nullopt);
    EXPECT_EQ(NumberText::parseInt<long long>("123456789012", 0, LLONG_MAX), 123456789012LL);
    EXPECT_EQ(NumberText::parseInt<std::uint32_t>("4294967295"), UINT32_MAX);
    EXPECT_EQ(NumberText::parseInt<std::uint32_t>("4294967296"), std::nullopt);
    // A negative text is refused for an unsigned type instead of wrapping round to 4294967295.
    EXPECT_EQ(NumberText::parseInt<std::uint32_t>("-1"), std::nullopt);
}
