#pragma once
// UISafearea: keeps a screen layout inside the display's usable area. When its layout is created
// it reports channel state 1, then shrinks the content panel's edges and grows the background
// panels' edges by a shift derived from the device's screen scale ("1.0|1.0" gives no shift).
// The scale and shift are worked out once per run and shared through a kept-across-scenes
// object (SharedValues).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace hf {
class Canvas;
class Engine;
class RectTransform;
class Scene;
}  // namespace hf

namespace game {

class UISafearea : public hf::Component {
public:
    static constexpr int kChannelState = 1;

    hf::Ref<hf::Canvas> _canvasScaler;            // empty: the first live Canvas
    hf::Ref<hf::RectTransform> _panel;            // optional content panel
    std::vector<hf::Ref<hf::RectTransform>> _bg;  // background panels; empty entries are skipped

    // The device's screen scale text, horizontal first ("1.0|1.0").
    static std::string getScreenScale(hf::Engine& engine);
    // The scale in a text: (1, 1), with each of the first two "|"-separated parts that reads as a
    // non-zero number replacing its axis. A part that is no number is logged and ignored.
    static hf::Vec2 parseScreenScale(std::string_view text);
    static hf::Vec2 getScreenScaleVector(hf::Engine& engine) { return parseScreenScale(getScreenScale(engine)); }

    // The run's cached scale, parsed on first use; (1, 1) while it stays unknown.
    static hf::Vec2 screenScale(hf::Scene& scene);
    static void setScreenScale(hf::Scene& scene, hf::Vec2 scale);
    // The run's cached edge shift, (scale - 1) / 2 per axis, computed on first use.
    static hf::Vec2 shiftValue(hf::Scene& scene);

    // The run's shared values, on the object "UISafeareaValues".
    class SharedValues : public hf::Component {
    public:
        static SharedValues& getInstance(hf::Scene& scene);
        hf::Vec2 screenScale{0, 0};   // (0, 0): not yet known
        hf::Vec2 shiftValue{-1, -1};  // (-1, -1): not yet computed

    protected:
        void awake() override;
    };

protected:
    void awake() override;
};

}  // namespace game
