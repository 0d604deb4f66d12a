#pragma once
// NumberText: the one reading of decimal numbers in texts from outside (scripts, options):
// "[+-]digits[.digits][e[+-]digits]" in the C locale. Not-a-number, infinity and hexadecimal
// forms are refused; a finite number past the float range is taken as the nearest float.

#include <optional>
#include <string_view>

namespace hf {

class NumberText {
public:
    static bool isDecimal(std::string_view text);
    static std::optional<float> parseFloat(std::string_view text);
};

}  // namespace hf
