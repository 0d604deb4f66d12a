#pragma once
// ComponentMethods: a table of named methods of components, keyed by the component's class name
// and the method name, and the look-up of a live component by its class name. The bridge uses one
// to reach the screens it acts on (waiting panel, result screen...); each screen class adds its
// own methods when it exists, and a call to an absent screen or unregistered method is skipped.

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

class ComponentMethods {
public:
    using Text = std::optional<std::string>;
    using Handler = std::function<void(hf::Component& target, const Text& text)>;

    // Adds or replaces the method `method` of class `className`.
    void add(const std::string& className, const std::string& method, Handler handler);
    // Member-function forms: the component is cast to T (a mismatch is skipped and logged).
    template <class T>
    void add(const std::string& className, const std::string& method, void (T::*fn)());
    template <class T>
    void add(const std::string& className, const std::string& method, void (T::*fn)(const std::string&));

    bool has(const std::string& className, const std::string& method) const;
    const Handler* handler(const std::string& className, const std::string& method) const;

    // Runs the method on the first live component of that class; false (and nothing happens) when
    // the method is not registered or no such component is on screen.
    bool call(hf::Scene& scene, const std::string& className, const std::string& method, const Text& text = {},
              bool includeInactive = false) const;

    // The first component whose class name (Component::typeName) is `className`, on an active
    // object unless `includeInactive`; null when none.
    static hf::Component* findLive(hf::Scene& scene, const std::string& className, bool includeInactive = false);

private:
    static void logMismatch(const std::string& className, const std::string& method);
    std::map<std::pair<std::string, std::string>, Handler> handlers_;
};

template <class T>
void ComponentMethods::add(const std::string& className, const std::string& method, void (T::*fn)()) {
    add(className, method, [fn, className, method](hf::Component& c, const Text&) {
        if (T* t = dynamic_cast<T*>(&c))
            (t->*fn)();
        else
            logMismatch(className, method);
    });
}

template <class T>
void ComponentMethods::add(const std::string& className, const std::string& method, void (T::*fn)(const std::string&)) {
    add(className, method, [fn, className, method](hf::Component& c, const Text& text) {
        if (T* t = dynamic_cast<T*>(&c))
            (t->*fn)(text.value_or(std::string()));
        else
            logMismatch(className, method);
    });
}

}  // namespace game
