// Reading composed host messages back: kind, middle text, both numbers, and what is not a message.

#include <gtest/gtest.h>

#include <climits>

#include "game/host/HostMessage.h"

using game::HostMessage;

// Parses each string and compares the four parts. composeNumeric(109, 66, 2) reads back as text
// "66" with num1 66 and num2 2. The composeText cases have no num1 and a num2 of 99, and a bar
// inside the text survives, as in "a|b c". In "125|2|x" the bad last field costs only num2.
TEST(HostMessageTest, ReadsBothFormsBack) {
    struct Case {
        std::string composed;
        int kind;
        std::string text;
        std::optional<int> num1, num2;
    };
    const Case cases[] = {
        {HostMessage::composeNumeric(109, 66, 2), 109, "66", 66, 2},
        {HostMessage::composeNumeric(301, -5, INT_MIN), 301, "-5", -5, INT_MIN},
        {HostMessage::composeText(118, std::string("/data/files")), 118, "/data/files", std::nullopt, 99},
        {HostMessage::composeText(103, std::nullopt), 103, "", std::nullopt, 99},
        {HostMessage::composeText(104, std::string("a|b c")), 104, "a|b c", std::nullopt, 99},
        {"125|2|x", 125, "2", 2, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.composed);
        std::optional<HostMessage> m = HostMessage::parse(c.composed);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->kind, c.kind);
        EXPECT_EQ(m->text, c.text);
        EXPECT_EQ(m->num1, c.num1);
        EXPECT_EQ(m->num2, c.num2);
    }
}

// A message needs a whole number as its kind and two bars after it: "109|66" has one bar, and
// "1.5|1|2" has a kind that is no integer.
TEST(HostMessageTest, RefusesTextsThatAreNoMessage) {
    for (const char* text : {"", "109", "109|66", "x|1|2", "|1|2", "1.5|1|2"})
        EXPECT_FALSE(HostMessage::parse(text)) << '"' << text << '"';
}
