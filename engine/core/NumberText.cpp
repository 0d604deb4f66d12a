#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace hf {

namespace {
bool digit(char c) {
    return c >= '0' && c <= '9';
}
}  // namespace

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
    const bool negative = s.front() == '-';
    if (s.front() == '+') s.remove_prefix(1);  // from_chars takes no plus sign
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec == std::errc::result_out_of_range) {
        // Beyond double: the decimal exponent of the leading digit says which way.
        std::string_view m = s.substr(0, s.find_first_of("eE"));
        long long exponent = 0;
        if (m.size() < s.size()) {
            std::string_view e = s.substr(m.size() + 1);
            const bool expNegative = !e.empty() && e.front() == '-';
            if (!e.empty() && (e.front() == '+' || e.front() == '-')) e.remove_prefix(1);
            for (char c : e) exponent = std::min<long long>(exponent * 10 + (c - '0'), 1000000000LL);
            if (expNegative) exponent = -exponent;
        }
        long long position = 0, lead = -1, beforePoint = 0;
        bool point = false;
        for (char c : m) {
            if (c == '.') {
                point = true;
                continue;
            }
            if (!digit(c)) continue;
            if (!point) ++beforePoint;
            if (lead < 0 && c != '0') lead = position;
            ++position;
        }
        const long long magnitude = lead < 0 ? -1 : beforePoint - lead - 1 + exponent;
        v = magnitude > 0 ? std::numeric_limits<double>::max() : 0.0;
        if (negative) v = -v;
    } else if (ec != std::errc() || end != s.data() + s.size()) {
        return std::nullopt;
    }
    if (!std::isfinite(v)) return std::nullopt;
    constexpr double kMax = std::numeric_limits<float>::max();
    if (v > kMax) v = kMax;
    if (v < -kMax) v = -kMax;
    return static_cast<float>(v);
}

}  // namespace hf
