#pragma once
// GameObject: a named thing in a scene with a tag, a layer (0-31), an active flag, a parent and
// children, a Transform, and the components it owns. Created and owned by its Scene.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeKey.h"

namespace hf {

class Scene;

class GameObject {
public:
    GameObject(Scene& scene, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name);
    const std::string& tag() const { return tag_; }
    // Look-ups by tag (the main camera) are answered anew after a change.
    void setTag(std::string tag);
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer);

    bool activeSelf() const { return active_; }
    bool activeInHierarchy() const;
    // Showing or hiding an object shows or hides its whole subtree; hiding ends the subtree's
    // timed sequences and calls onDisable, showing wakes components that never woke.
    void setActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    GameObject* parent() const { return parent_; }
    void setParent(GameObject* parent, bool keepWorldPosition = false);
    const std::vector<GameObject*>& children() const { return children_; }
    // Child by name, or by a path of names separated by "/" ("Panel/Button/Text").
    GameObject* findChild(std::string_view path) const;

    // Kept when another scene is loaded (the game's single objects: store, host bridge, music).
    void setPersistent(bool persistent) { persistent_ = persistent; }
    bool persistent() const;

    template <class T, class... Args>
    T& addComponent(Args&&... args);
    template <class T>
    T* getComponent() const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    Scene& scene() const { return scene_; }
    bool destroyed() const { return destroyed_; }
    LifeToken& lifeToken() { return life_; }

private:
    friend class Scene;
    Component& attach(std::unique_ptr<Component> c);
    struct ComponentHit {
        TypeKey type;
        void* hit;             // the T* found, or null
        Component* component;  // the same component
    };
    void remember(TypeKey type, void* hit, Component* component) const;
    mutable std::vector<ComponentHit> hits_;
    void propagateActivation(bool wasActive);

    Scene& scene_;
    std::uint64_t order_ = 0;  // place among the scene's objects, in the order they were created
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool active_ = true;
    bool persistent_ = false;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    LifeToken life_;
};

template <class T, class... Args>
T& GameObject::addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    c->runsUpdate_ = Component::ownsUpdate<T>();
    c->runsFixedUpdate_ = Component::ownsFixedUpdate<T>();
    return static_cast<T&>(attach(std::move(c)));
}

template <class T>
T* GameObject::getComponent() const {
    // Answered from the last search for T until a component is added or the one found goes.
    const TypeKey type = TypeKey::of<T>();
    for (const ComponentHit& h : hits_)
        if (h.type == type) {
            if (!h.component || !h.component->destroyed()) return static_cast<T*>(h.hit);
            break;
        }
    T* found = nullptr;
    Component* base = nullptr;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) {
            found = t;
            base = c.get();
            break;
        }
    remember(type, found, base);
    return found;
}

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (GameObject* child : children_)
        if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::getComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    for (GameObject* child : children_) child->getComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* Component::getComponent() const {
    return owner_->getComponent<T>();
}

}  // namespace hf
