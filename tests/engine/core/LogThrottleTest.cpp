// LogThrottle: one line per key per interval, the held-back count carried into the next line or
// reported by flush(), and a bounded table of keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/LogThrottle.h"

TEST(LogThrottle, OneLineAKeyAnIntervalWithTheHeldBackCount) {
    hf::LogThrottle t(1.0);
    int held = -1;
    EXPECT_TRUE(t.allow("a", 10.0, &held));
    EXPECT_EQ(held, 0);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(t.allow("a", 10.1 + i * 0.1));
    EXPECT_TRUE(t.allow("b", 10.2));  // keys are apart
    EXPECT_TRUE(t.allow("a", 11.0, &held));
    EXPECT_EQ(held, 5);
    EXPECT_FALSE(t.allow("a", 11.5));

    // The burst's tail is reported once its interval is over, and only then.
    std::vector<std::string> reports;
    auto report = [&](const std::string& key, int n) { reports.push_back(key + " " + std::to_string(n)); };
    t.flush(11.9, report);
    EXPECT_TRUE(reports.empty());
    t.flush(12.0, report);
    EXPECT_EQ(reports, std::vector<std::string>{"a 1"});
    t.flush(12.5, report);
    EXPECT_EQ(reports.size(), 1u);
    // Keys quiet for long are forgotten.
    t.flush(100.0, report);
    EXPECT_EQ(t.keyCount(), 0u);
}

TEST(LogThrottle, ANewKeyForEveryEventCannotGrowTheTable) {
    hf::LogThrottle t(1.0, 8);
    for (int i = 0; i < 1000; ++i) EXPECT_TRUE(t.allow("peer " + std::to_string(i), i * 0.001));
    EXPECT_EQ(t.keyCount(), 8u);
}
