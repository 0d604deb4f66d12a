#include "engine/core/NumberText.h"

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace hf {

namespace {
bool digit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

bool NumberText::isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::optional<long long> NumberText::parseInteger(std::string_view s, long long lo, long long hi) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    if (s.empty()) return std::nullopt;
    // The magnitude is gathered as a negative number, whose range reaches one further.
    constexpr long long kMin = std::numeric_limits<long long>::min();
    long long value = 0;
    for (char c : s) {
        if (!digit(c)) return std::nullopt;
        const int d = c - '0';
        if (value < (kMin + d) / 10) return std::nullopt;
        value = value * 10 - d;
    }
    if (!negative) {
        if (value == kMin) return std::nullopt;
        value = -value;
    }
    if (value < lo || value > hi) return std::nullopt;
    return value;
}

bool NumberText::isDecimal(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && digit(s[i])) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && digit(s[i])) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < s.size() && digit(s[i])) ++i, ++expDigits;
        if (expDigits == 0) return false;
    }
    return i == s.size();
}

std::optional<float> NumberText::parseFloat(std::string_view s) {
    if (!isDecimal(s)) return std::nullopt;
    // The syntax is checked above, so strtod sees only digits, signs, one point and an exponent;
    // the point is given as the C library's current locale writes it.
    std::string text(s);
    if (const char* point = std::localeconv()->decimal_point; point && point[0] != '.' && point[0] != '\0')
        std::replace(text.begin(), text.end(), '.', point[0]);
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size() || std::isnan(v)) return std::nullopt;
    // Past the range (strtod gives infinity), or finite but past float: the nearest float.
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax) v = kMax;
    if (v < -kMax) v = -kMax;
    return static_cast<float>(v);
}

}  // namespace hf
