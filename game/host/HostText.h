#pragma once
// HostText: the parsing rules of inbound host texts: bar-separated fields, and the checks every
// text passes when it comes in (well-formed UTF-8, length caps). Decimals in them are read by
// hf::NumberText::parseInt.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class HostText {
public:
    // Splits at every separator, keeping empty fields ("a||b" gives three; "" gives one).
    static std::vector<std::string> Split(std::string_view text, char separator = '|');

    // Caps in bytes: any inbound text, and the fields kept and shown (names, nations, prices).
    static constexpr std::size_t kMaxText = 256u << 10;
    static constexpr std::size_t kMaxName = 64;
    static constexpr std::size_t kMaxNation = 16;
    static constexpr std::size_t kMaxPrice = 32;
    static constexpr std::size_t kMaxInappEntries = 16;
    // The text as an entry point receives it: invalid UTF-8 replaced by U+FFFD, cut to kMaxText
    // on a character boundary; each change is logged under "host" with the entry point's name.
    static std::optional<std::string> AtBoundary(const std::string& entryPoint, const std::optional<std::string>& text);
    // A field kept in the store: UTF-8, at most maxBytes, cut on a character boundary (logged).
    static std::string Field(const char* what, std::string_view text, std::size_t maxBytes);
};

}  // namespace game
