// Field parsing of inbound host texts (their decimals: tests/engine/core/NumberTextTest.cpp).

#include <gtest/gtest.h>

#include "game/host/HostText.h"

using game::HostText;

TEST(HostTextTest, SplitKeepsEmptyFields) {
    using V = std::vector<std::string>;
    EXPECT_EQ(HostText::Split("a||b"), (V{"a", "", "b"}));
    EXPECT_EQ(HostText::Split(""), (V{""}));
    EXPECT_EQ(HostText::Split("|"), (V{"", ""}));
    EXPECT_EQ(HostText::Split("1|2|3|"), (V{"1", "2", "3", ""}));
}
