#pragma once
// HostText: the parsing rules of inbound host texts: decimals and bar-separated fields.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class HostText {
public:
    // A decimal: optional blanks around it, an optional sign, base-ten ASCII digits, within the
    // 32-bit range. Anything else (empty, inner blanks, trailing letters, other digits) is empty.
    static std::optional<int> ParseDecimal(std::string_view text);
    // Splits at every separator, keeping empty fields ("a||b" gives three; "" gives one).
    static std::vector<std::string> Split(std::string_view text, char separator = '|');
};

}  // namespace game
