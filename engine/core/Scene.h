#pragma once
// Scene: owns every GameObject of the running game, the kept-across-loads ones included, and
// dispatches the lifecycle steps over them in creation order. Look-ups by name, path and type.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeKey.h"

namespace hf {

class Engine;

class Scene {
public:
    explicit Scene(Engine& engine) : engine_(engine) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Engine& engine() const { return engine_; }

    GameObject& createObject(std::string name, GameObject* parent = nullptr);
    // Destroys at the end of the frame (after update and sequences), children included.
    void destroy(GameObject& object);
    void destroyImmediate(GameObject& object);

    // An active object by name, or by a path from a root ("Canvas/Panel/Text").
    GameObject* find(std::string_view nameOrPath) const;
    // Any object by name, active or not.
    GameObject* findIncludingInactive(std::string_view name) const;

    template <class T>
    T* findObjectOfType(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const;

    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

    // The answer of a look-up that depends only on which objects and components are active and
    // how they are tagged (the main camera), kept under `key` until any of that changes: `find`
    // runs again only then, never on every call.
    template <class T, class Find>
    T* remembered(TypeKey key, Find find) const;

    // The recorded single object of a type (what getInstance() records): empty when none
    // was recorded or it has been destroyed. One record per engine, never process-wide.
    template <class T>
    T* instance() const;
    template <class T>
    void recordInstance(T* object) {
        const TypeKey type = TypeKey::of<T>();
        for (auto& [key, ref] : instances_)
            if (key == type) {
                ref = Ref<Component>(object);
                return;
            }
        instances_.emplace_back(type, Ref<Component>(object));
    }
    // The single object of a type: the recorded one, else one in the scene (inactive ones too,
    // then recorded), else a new one on a fresh object named `carrier`, woken at once (even while
    // a scene is being built) and recorded.
    template <class T>
    T& singleInstance(std::string_view carrier);

    // While a scene is being built, new components wait; endBuild() wakes them all, so a
    // builder can wire references between objects before any awake() runs.
    void beginBuild() { building_ = true; }
    void endBuild();
    bool building() const { return building_; }

    // Frame steps, called by the Engine in its documented order.
    void runStarts();
    void runFixedUpdate();
    void runUpdate();
    void flushDestroyed();
    // Scene change: destroy every object not marked persistent.
    void unloadNonPersistent();

    // Collects the active, enabled components (snapshot used by the dispatch steps).
    void activeComponents(std::vector<Component*>& out) const;

private:
    friend class GameObject;
    friend class Component;
    void wake(Component& c);
    void enable(Component& c);
    // A component that may have become due to start (woken, enabled or shown): listed once, so
    // the start step looks only at these instead of every component.
    void noteStartDue(Component& c);
    // Collects the active components again when the structure changed.
    void collectActive() const;
    void disable(Component& c);
    void destroyNow(GameObject& object);
    // Something that decides which components are active changed (an object created, shown,
    // hidden, moved in the tree or destroyed; a component added, woken, enabled or disabled).
    void structureChanged() { ++structure_; }
    GameObject* findNow(std::string_view nameOrPath) const;
    // A component of the collected list is still active when nothing changed since it was made.
    bool stillActive(const Component& c) const;

    Engine& engine_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> pendingDestroy_;
    std::vector<Component*> scratch_;
    // Components that may be due to start (in no order), and the ones the running start step
    // works through (an entry is null once its component was destroyed during that step).
    std::vector<Component*> startsDue_;
    std::vector<Component*> starting_;
    std::uint64_t nextOrder_ = 0;
    // The active components as last collected (all, those with an update(), those with a
    // fixedUpdate()), and the structure count they were collected at.
    mutable std::vector<Component*> active_;
    mutable std::vector<Component*> updaters_;
    mutable std::vector<Component*> fixedUpdaters_;
    mutable std::uint64_t activeAt_ = ~std::uint64_t{0};
    std::uint64_t structure_ = 0;
    // Answers of the look-ups by type (active only, inactive too) and by name, each with the
    // structure count it was found at: a search repeated every frame walks the scene once.
    struct TypeHit {
        std::uint64_t at = 0;
        void* hit = nullptr;
    };
    mutable std::unordered_map<TypeKey, TypeHit, TypeKey::Hash> typeHits_[2];
    mutable std::unordered_map<TypeKey, TypeHit, TypeKey::Hash> remembered_;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    mutable std::unordered_map<std::string, std::pair<std::uint64_t, GameObject*>, NameHash, std::equal_to<>> nameHits_;
    // A handful of single objects, looked up several times a frame: a short list beats a hash.
    std::vector<std::pair<TypeKey, Ref<Component>>> instances_;
    bool building_ = false;
};

template <class T>
T* Scene::instance() const {
    const TypeKey type = TypeKey::of<T>();
    for (const auto& [key, ref] : instances_)
        if (key == type) {
            Component* c = ref.get();
            return c && !c->destroyed() ? static_cast<T*>(c) : nullptr;
        }
    return nullptr;
}

template <class T>
T& Scene::singleInstance(std::string_view carrier) {
    if (T* recorded = instance<T>()) return *recorded;
    if (T* found = findObjectOfType<T>(true)) {
        recordInstance(found);
        return *found;
    }
    T& created = createObject(std::string(carrier)).template addComponent<T>();
    created.ensureAwake();
    recordInstance(&created);
    return created;
}

template <class T, class Find>
T* Scene::remembered(TypeKey key, Find find) const {
    auto it = remembered_.find(key);
    if (it != remembered_.end() && it->second.at == structure_) return static_cast<T*>(it->second.hit);
    T* found = find();
    remembered_[key] = {structure_, found};
    return found;
}

template <class T>
T* Scene::findObjectOfType(bool includeInactive) const {
    auto& hits = typeHits_[includeInactive ? 1 : 0];
    const TypeKey type = TypeKey::of<T>();
    auto it = hits.find(type);
    if (it != hits.end() && it->second.at == structure_) return static_cast<T*>(it->second.hit);
    T* found = nullptr;
    for (const auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        if (T* t = o->getComponent<T>()) {
            found = t;
            break;
        }
    }
    hits[type] = {structure_, found};
    return found;
}

template <class T>
std::vector<T*> Scene::findObjectsOfType(bool includeInactive) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
        if (o->destroyed() || (!includeInactive && !o->activeInHierarchy())) continue;
        for (const auto& c : o->components())
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyed()) out.push_back(t);
    }
    return out;
}

}  // namespace hf
