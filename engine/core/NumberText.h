#pragma once
// NumberText: the one reading of decimal numbers in texts from outside (host texts, the save file,
// service answers, scripts, options).
// - parseFloat: "[+-]digits[.digits][e[+-]digits]" in the C locale. Not-a-number, infinity and
//   hexadecimal forms are refused; a finite number past the float range is taken as the nearest
//   float.
// - parseInt: optional blanks around it, an optional sign and base-ten ASCII digits, within
//   lo..hi (both included). Anything else (empty, inner blanks, a point, letters, other digits,
//   past the range) is refused.

#include <limits>
#include <optional>
#include <string_view>
#include <type_traits>

namespace hf {

class NumberText {
public:
    static bool isDecimal(std::string_view text);
    static std::optional<float> parseFloat(std::string_view text);

    // T is any integer type up to 64 bits (unsigned ones up to 32): parseInt(text) reads an int,
    // parseInt(text, 1, 6) an int within 1..6, parseInt<long long>(text, 0, LLONG_MAX) a count.
    template <class T = int>
    static std::optional<T> parseInt(std::string_view text, T lo = std::numeric_limits<T>::min(),
                                     T hi = std::numeric_limits<T>::max()) {
        static_assert(std::is_integral_v<T> && !std::is_same_v<T, bool> &&
                          (std::is_signed_v<T> ? sizeof(T) <= sizeof(long long) : sizeof(T) < sizeof(long long)),
                      "parseInt reads integers that fit a long long");
        std::optional<long long> v = parseInteger(text, static_cast<long long>(lo), static_cast<long long>(hi));
        if (!v) return std::nullopt;
        return static_cast<T>(*v);
    }

    // The blanks parseInt takes around a number: space, tab, line feed, carriage return, vertical
    // tab and form feed.
    static bool isBlank(char c);

private:
    static std::optional<long long> parseInteger(std::string_view text, long long lo, long long hi);
};

}  // namespace hf
