/*
 * Maps a class name and method name to a handler, and runs that handler on a component found by
 * name in the scene. Rows of the binding table are wrapped into the same handler type by bind(),
 * so call() treats them like handlers given to add().
 */
#include "game/host/ComponentMethods.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/host/HostBinding.h"

namespace game {

void ComponentMethods::add(const std::string& className, const std::string& method, Handler handler) {
    handlers_[{className, method}] = std::move(handler);
}

// The row is captured by value, so the handler does not depend on the caller's row staying alive.
// Lookup goes by name only while row.call casts without checking, hence the isClass test first. A
// mismatch is logged inside the handler, so call() still returns true.
void ComponentMethods::bind(const HostBinding& row) {
    add(row.className, row.method, [row](hf::Component& target, const Text& text) {
        if (row.isClass(target))
            row.call(target, row.text == HostBinding::Text::None ? Text{} : text);
        else
            logMismatch(row.className, row.method);
    });
}

bool ComponentMethods::has(const std::string& className, const std::string& method) const {
    return handlers_.count({className, method}) != 0;
}

// The pointer refers into the map: it survives later additions, but add() for the same pair
// replaces the handler behind it.
const ComponentMethods::Handler* ComponentMethods::handler(const std::string& className,
                                                           const std::string& method) const {
    auto it = handlers_.find({className, method});
    return it == handlers_.end() ? nullptr : &it->second;
}

bool ComponentMethods::call(hf::Scene& scene, const std::string& className, const std::string& method, const Text& text,
                            bool includeInactive) const {
    const Handler* h = handler(className, method);
    if (!h) return false;
    hf::Component* target = findLive(scene, className, includeInactive);
    if (!target) return false;
    (*h)(*target, text);
    return true;
}

// Takes the first match in scene order, so with two components of one class the later one is not
// reached.
hf::Component* ComponentMethods::findLive(hf::Scene& scene, const std::string& className, bool includeInactive) {
    for (const auto& object : scene.objects()) {
        if (object->destroyed() || (!includeInactive && !object->activeInHierarchy())) continue;
        for (const auto& c : object->components())
            if (!c->destroyed() && c->typeName() == className) return c.get();
    }
    return nullptr;
}

void ComponentMethods::logMismatch(const std::string& className, const std::string& method) {
    hf::Log::warn("host", "component named " + className + " is not the class registered for " + method);
}

}  // namespace game
