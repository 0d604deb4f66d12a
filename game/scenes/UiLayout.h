#pragma once
// UiLayout: builds UI elements for the service scenes and popups (agreement, consent, more-games
// wall, cross-promotion): anchored nodes, pictures, texts and picture buttons under one scene.

#include <functional>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"

namespace hf {
class Button;
class GameObject;
class Image;
class Scene;
class Text;
}  // namespace hf

namespace game {

class NoticeBanner;

class UiLayout {
public:
    explicit UiLayout(hf::Scene& scene) : scene_(scene) {}

    // A point-anchored element: `pos` is its centre's offset from the anchor point.
    hf::GameObject& node(hf::GameObject& parent, const std::string& name, hf::Vec2 anchor, hf::Vec2 pos, hf::Vec2 size);
    // An element filling its parent.
    hf::GameObject& fill(hf::GameObject& parent, const std::string& name);
    hf::Image& image(hf::GameObject& o, const std::string& sprite, hf::Color color = hf::Color::white());
    hf::Text& text(hf::GameObject& o, const std::string& shown, int fontSize, hf::Color color = hf::Color::white());
    hf::Button& button(hf::GameObject& o, const std::string& sprite, std::function<void()> onClick);
    hf::GameObject& label(hf::GameObject& parent, const std::string& name, hf::Vec2 pos, hf::Vec2 size,
                          const std::string& shown, int fontSize, hf::Color color = hf::Color::white());
    hf::GameObject& buttonNode(hf::GameObject& parent, const std::string& name, hf::Vec2 anchor, hf::Vec2 pos,
                               hf::Vec2 size, const std::string& sprite, std::function<void()> onClick);
    // The notice line across the screen, `fromTop` reference pixels below the top edge; built last
    // so it shows over every popup.
    NoticeBanner& noticeBanner(hf::GameObject& canvas, float fromTop);
    // The scene's canvas with its backdrop picture filling the screen.
    hf::GameObject& canvas(const std::string& backdrop);

    // A click handler that calls `fn(args...)` on `target` while it exists; once the target is
    // gone the click does nothing.
    template <class T, class... Params, class... Args>
    static std::function<void()> onClick(std::type_identity_t<hf::Ref<T>> target, void (T::*fn)(Params...),
                                         Args... args) {
        return [target, fn, args...] {
            if (T* t = target.get()) (t->*fn)(args...);
        };
    }

    hf::Scene& scene() { return scene_; }

private:
    hf::Scene& scene_;
};

}  // namespace game
