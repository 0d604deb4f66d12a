/*
 * Turns the device's scale text into an edge shift and applies it to a layout's rectangles.
 * awake() asks shiftValue(), which asks screenScale(), which parses the text on first use. Both
 * results stay in SharedValues, so later layouts reuse them. Two marker values, (0, 0) for the
 * scale and (-1, -1) for the shift, mean "not worked out yet" in place of separate flags.
 */
#include "game/services/UISafearea.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/platform/ChannelBridge.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

namespace {

constexpr hf::Vec2 kUnknownScale{0, 0};
constexpr hf::Vec2 kUncomputedShift{-1, -1};

// One part of the scale text: a decimal number with blanks around it. A number past the float
// range is no usable scale, so it is refused like any other non-number.
std::optional<float> parseNumber(std::string_view part) {
    while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
    while (!part.empty() && (part.back() == ' ' || part.back() == '\t' || part.back() == '\r')) part.remove_suffix(1);
    std::optional<float> value = hf::NumberText::parseFloat(part);
    if (value && std::fabs(*value) == std::numeric_limits<float>::max()) return std::nullopt;
    return value;
}

}  // namespace

UISafearea::SharedValues& UISafearea::SharedValues::getInstance(hf::Scene& scene) {
    return scene.singleInstance<SharedValues>("UISafeareaValues");
}

void UISafearea::SharedValues::awake() {
    gameObject().setPersistent(true);
    scene().recordInstance(this);
}

std::string UISafearea::getScreenScale(hf::Engine& engine) {
    return engine.device().screenScale();
}

hf::Vec2 UISafearea::parseScreenScale(std::string_view text) {
    hf::Vec2 scale{1, 1};
    std::size_t bar = text.find('|');
    if (bar == std::string_view::npos) return scale;
    std::string_view rest = text.substr(bar + 1);
    // Text after a second bar is ignored: "1.2|1.1|5" gives the parts "1.2" and "1.1".
    const std::string_view parts[2] = {text.substr(0, bar), rest.substr(0, rest.find('|'))};
    float* axes[2] = {&scale.x, &scale.y};
    for (int i = 0; i < 2; ++i) {
        std::optional<float> value = parseNumber(parts[i]);
        if (!value) {
            hf::Log::warn("safearea", "screen scale '" + std::string(text) + "': part " + std::to_string(i + 1) +
                                          " is no number, kept 1");
            continue;
        }
        // A zero keeps the axis at 1, so a parsed scale can never be mistaken for the (0, 0)
        // marker.
        if (*value != 0.0f) *axes[i] = *value;
    }
    return scale;
}

hf::Vec2 UISafearea::screenScale(hf::Scene& scene) {
    SharedValues& shared = SharedValues::getInstance(scene);
    if (shared.screenScale == kUnknownScale) shared.screenScale = getScreenScaleVector(scene.engine());
    if (shared.screenScale == kUnknownScale) return {1, 1};
    return shared.screenScale;
}

void UISafearea::setScreenScale(hf::Scene& scene, hf::Vec2 scale) {
    // A shift that is already cached is not worked out again, so a scale set here affects it only
    // when it comes before the first shiftValue() call.
    SharedValues::getInstance(scene).screenScale = scale;
}

hf::Vec2 UISafearea::shiftValue(hf::Scene& scene) {
    SharedValues& shared = SharedValues::getInstance(scene);
    if (shared.shiftValue == kUncomputedShift) {
        hf::Vec2 s = screenScale(scene);
        // Equals (scale - 1) / 2: a scale of 1.2 gives 0.1 for each edge. A scale below 1 gives a
        // negative shift, which grows the panel and shrinks the backgrounds.
        shared.shiftValue = {(1 - s.x) * (-1 * 0.5f), (1 - s.y) * (-1 * 0.5f)};
    }
    return shared.shiftValue;
}

void UISafearea::awake() {
    engine().channel().reportState(kChannelState);
    hf::Canvas* scaler = _canvasScaler ? _canvasScaler.get() : scene().findObjectOfType<hf::Canvas>();
    // The canvas is only a condition here: without one, no edge moves and no shift is computed.
    if (!scaler) return;
    const hf::Vec2 shift = shiftValue(scene());
    if (shift == kUncomputedShift) return;
    if (hf::RectTransform* panel = _panel.get()) {
        // The edges move relative to where they are, so a second run on the same panel would add
        // the shift again.
        panel->setOffsetMin(panel->offsetMin() + shift);
        panel->setOffsetMax(panel->offsetMax() - shift);
    }
    for (const auto& entry : _bg) {
        hf::RectTransform* bg = entry.get();
        if (!bg) continue;
        bg->setOffsetMin(bg->offsetMin() - shift);
        bg->setOffsetMax(bg->offsetMax() + shift);
    }
}

}  // namespace game
