#pragma once
// HostMessage: the texts of outbound host messages, both ways. The bridge composes them; a host
// reads them back to answer them. Numeric form "kind|num1|num2" (JniMessage), text form
// "kind|text|99" (JniMessageStr: the text unchanged, bars included; an absent text adds nothing).

#include <optional>
#include <string>
#include <string_view>

namespace game {

struct HostMessage {
    // The text form ends in this number.
    static constexpr int kTextFormEnd = 99;

    int kind = 0;
    // Everything between the first and the last bar: the text form's text, the numeric form's
    // first number.
    std::string text;
    // The middle and the last field as decimals; none where a field is not one.
    std::optional<int> num1;
    std::optional<int> num2;

    static std::string composeNumeric(int kind, int num1, int num2);
    static std::string composeText(int kind, const std::optional<std::string>& text);
    // Reads a composed message: none when it has fewer than two bars or its kind is not a decimal.
    static std::optional<HostMessage> parse(std::string_view composed);
};

}  // namespace game
