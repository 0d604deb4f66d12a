/*
 * Builds outbound message texts and takes them apart again; parse splits at the first and the last
 * bar, so bars inside a text survive the round trip.
 */
#include "game/host/HostMessage.h"

#include "engine/core/NumberText.h"

namespace game {

std::string HostMessage::composeNumeric(int kind, int num1, int num2) {
    return std::to_string(kind) + "|" + std::to_string(num1) + "|" + std::to_string(num2);
}

std::string HostMessage::composeText(int kind, const std::optional<std::string>& text) {
    return std::to_string(kind) + "|" + text.value_or(std::string()) + "|" + std::to_string(kTextFormEnd);
}

std::optional<HostMessage> HostMessage::parse(std::string_view composed) {
    const std::size_t first = composed.find('|');
    const std::size_t last = composed.rfind('|');
    // No bar gives npos and a single bar gives first == last; both are refused.
    if (first == std::string_view::npos || first == last) return std::nullopt;
    std::optional<int> kind = hf::NumberText::parseInt(composed.substr(0, first));
    if (!kind) return std::nullopt;
    HostMessage m;
    m.kind = *kind;
    m.text = std::string(composed.substr(first + 1, last - first - 1));
    // "501|7|0" gives text "7", num1 7 and num2 0.
    m.num1 = hf::NumberText::parseInt(m.text);
    m.num2 = hf::NumberText::parseInt(composed.substr(last + 1));
    return m;
}

}  // namespace game
