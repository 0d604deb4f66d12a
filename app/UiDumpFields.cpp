/*
 * Registers decorators that each look up one UI component on a dumped object. An object without
 * that component gets no key at all, so a reader must test for it.
 */
#include "app/UiDumpFields.h"

#include "app/SceneDump.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace app {

void UiDumpFields::addTo(SceneDump& dump) {
    dump.addDecorator([](const hf::GameObject& o, nlohmann::json& j) {
        if (auto* rt = o.getComponent<hf::RectTransform>()) {
            hf::UiRect r = rt->worldRect();
            hf::Vec2 c = r.center();
            // A 100x40 rectangle centred on (360, 640) gives [360, 640, 100, 40].
            j["rect"] = {c.x, c.y, r.size.x, r.size.y};
        }
    });
    dump.addDecorator([](const hf::GameObject& o, nlohmann::json& j) {
        if (auto* t = o.getComponent<hf::Text>()) j["text"] = t->text();
    });
    dump.addDecorator([](const hf::GameObject& o, nlohmann::json& j) {
        if (auto* img = o.getComponent<hf::Image>()) j["sprite"] = img->sprite();
    });
}

}  // namespace app
