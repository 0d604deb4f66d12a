#pragma once
// ComponentMethods: a table of named methods of components, keyed by the component's class name
// and the method name, and the look-up of a live component by its class name. The bridge uses one
// to reach the screens it acts on (waiting panel, result screen...): the host-binding table's
// screen-method rows are bound into it, and a call to a screen that is not on show is skipped.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

namespace hf {
class Component;
class Scene;
}  // namespace hf

namespace game {

struct HostBinding;

class ComponentMethods {
public:
    using Text = std::optional<std::string>;
    using Handler = std::function<void(hf::Component& target, const Text& text)>;

    // Adds or replaces the method `method` of class `className`.
    void add(const std::string& className, const std::string& method, Handler handler);
    // Adds a screen-method row: its member runs on a component of the row's class (another one
    // named so is skipped and logged).
    void bind(const HostBinding& row);

    bool has(const std::string& className, const std::string& method) const;
    const Handler* handler(const std::string& className, const std::string& method) const;

    // Runs the method on the first live component of that class; false (and nothing happens) when
    // the method is not registered or no such component is on screen.
    bool call(hf::Scene& scene, const std::string& className, const std::string& method, const Text& text = {},
              bool includeInactive = false) const;

    // The first component whose class name (Component::typeName) is `className`, on an active
    // object unless `includeInactive`; null when none.
    static hf::Component* findLive(hf::Scene& scene, const std::string& className, bool includeInactive = false);
    // The log line of a component named as a class but of another one.
    static void logMismatch(const std::string& className, const std::string& method);

private:
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
};

}  // namespace game
