#pragma once
// Component: a piece of behaviour on a GameObject. The engine calls its lifecycle steps in the
// documented frame order (see Engine.h); a component may start timed sequences, which end when
// its object is deactivated or destroyed. Owned by its GameObject.

#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Ref.h"
#include "engine/core/Sequence.h"

namespace hf {

class Engine;
class GameObject;
class Scene;
class Transform;
class Collider;
struct Collision;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    Scene& scene() const;
    Engine& engine() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyed() const { return destroyed_; }

    // The class's own name without namespaces (for scene dumps and the entry-point registry).
    virtual std::string typeName() const;

    // Runs awake() now if it is due (object active) and has not run yet. For code that must use a
    // component it just created during scene building, before the scene wakes.
    void ensureAwake();

    SequenceHandle startSequence(Sequence sequence);
    void stopSequence(SequenceHandle handle);
    void stopAllSequences();

    template <class T>
    T* getComponent() const;

    LifeToken& lifeToken() { return life_; }

protected:
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}

public:
    // Contact callbacks, called by the physics step (see engine/physics).
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onCollisionEnter(Collision& /*collision*/) {}

private:
    friend class GameObject;
    friend class Scene;
    // Whether T brings its own update() / fixedUpdate(): false only when the one it has is
    // provably this class's empty one (one overridden out of reach counts as its own).
    template <class T>
    static constexpr bool ownsUpdate() {
        return !requires {
            requires std::is_same_v<decltype(&T::update), void (Component::*)()>;
        };
    }
    template <class T>
    static constexpr bool ownsFixedUpdate() {
        return !requires {
            requires std::is_same_v<decltype(&T::fixedUpdate), void (Component::*)()>;
        };
    }

    GameObject* owner_ = nullptr;
    std::uint64_t order_ = 0;  // place among the scene's components, in the order they were added
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startDue_ = false;   // in the scene's list of components that may be due to start
    bool runsUpdate_ = true;  // has an update() worth calling every frame
    bool runsFixedUpdate_ = true;
    bool enabledCalled_ = false;  // onEnable ran without a matching onDisable
    bool destroyed_ = false;
    LifeToken life_;
};

}  // namespace hf

// Components always come with their objects: including either header gives both.
#include "engine/core/GameObject.h"
