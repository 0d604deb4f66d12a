#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace hf {

Scene::~Scene() {
    // Destroy roots last-created first; children go with their parents.
    while (!objects_.empty()) {
        GameObject* root = nullptr;
        for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
            if (!(*it)->parent()) {
                root = it->get();
                break;
            }
        if (!root) root = objects_.back().get();
        destroyNow(*root);
    }
}

GameObject& Scene::createObject(std::string name, GameObject* parent) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(name)));
    structureChanged();
    GameObject& o = *objects_.back();
    o.order_ = nextOrder_++;
    if (parent) o.setParent(parent);
    return o;
}

void Scene::destroy(GameObject& object) {
    if (object.destroyed_) return;
    bool was = object.activeInHierarchy();
    object.destroyed_ = true;
    structureChanged();
    for (GameObject* c : object.children_) destroy(*c);
    // Hidden at once (its sequences end); removed at the end of the frame.
    if (was) {
        for (auto& c : object.components_) {
            disable(*c);
            engine_.sequences().stopAll(*c);
        }
    }
    pendingDestroy_.push_back(&object);
}

void Scene::destroyImmediate(GameObject& object) {
    destroyNow(object);
}

void Scene::destroyNow(GameObject& object) {
    std::vector<GameObject*> kids = object.children_;
    for (GameObject* child : kids) destroyNow(*child);
    for (auto& c : object.components_) {
        if (c->destroyed_) continue;
        disable(*c);
        engine_.sequences().stopAll(*c);
        c->destroyed_ = true;
        structureChanged();
        if (c->awoken_) c->onDestroy();
        engine_.sequences().stopAll(*c);
        c->life_.kill();
    }
    // Destroyed before it started: off the start lists before its memory goes.
    for (auto& c : object.components_) {
        if (!c->startDue_) continue;
        c->startDue_ = false;
        std::erase(startsDue_, c.get());
        std::replace(starting_.begin(), starting_.end(), c.get(), static_cast<Component*>(nullptr));
    }
    object.destroyed_ = true;
    structureChanged();
    if (object.parent_) {
        auto& sib = object.parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), &object), sib.end());
        object.parent_ = nullptr;
    }
    pendingDestroy_.erase(std::remove(pendingDestroy_.begin(), pendingDestroy_.end(), &object), pendingDestroy_.end());
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != objects_.end()) objects_.erase(it);
    structureChanged();
}

GameObject* Scene::find(std::string_view nameOrPath) const {
    // The answer stands until the structure changes (names included).
    auto hit = nameHits_.find(nameOrPath);
    if (hit != nameHits_.end() && hit->second.first == structure_) return hit->second.second;
    GameObject* found = findNow(nameOrPath);
    if (hit != nameHits_.end())
        hit->second = {structure_, found};
    else
        nameHits_.emplace(std::string(nameOrPath), std::make_pair(structure_, found));
    return found;
}

GameObject* Scene::findNow(std::string_view nameOrPath) const {
    std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        std::string_view rootName = nameOrPath.substr(0, slash);
        for (const auto& o : objects_) {
            if (o->parent() || o->name() != rootName || o->destroyed()) continue;
            GameObject* hit = o->findChild(nameOrPath.substr(slash + 1));
            if (hit && hit->activeInHierarchy()) return hit;
        }
        return nullptr;
    }
    for (const auto& o : objects_)
        if (o->name() == nameOrPath && o->activeInHierarchy()) return o.get();
    return nullptr;
}

GameObject* Scene::findIncludingInactive(std::string_view name) const {
    for (const auto& o : objects_)
        if (o->name() == name && !o->destroyed()) return o.get();
    return nullptr;
}

void Scene::endBuild() {
    building_ = false;
    // Index loops: awake() may create more objects and components.
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) wake(*o->components_[k]);
    }
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject* o = objects_[i].get();
        if (!o->activeInHierarchy()) continue;
        for (std::size_t k = 0; k < o->components_.size(); ++k) enable(*o->components_[k]);
    }
}

void Scene::wake(Component& c) {
    if (c.awoken_ || c.destroyed_) return;
    c.awoken_ = true;
    structureChanged();
    noteStartDue(c);
    c.awake();
}

void Scene::enable(Component& c) {
    noteStartDue(c);
    if (!c.enabled_ || c.enabledCalled_ || c.destroyed_ || !c.awoken_) return;
    c.enabledCalled_ = true;
    c.onEnable();
}

void Scene::disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void Scene::noteStartDue(Component& c) {
    if (c.started_ || c.startDue_ || c.destroyed_) return;
    c.startDue_ = true;
    startsDue_.push_back(&c);
}

void Scene::collectActive() const {
    // Collected again only after the structure changed: a frame in steady play walks no tree.
    if (activeAt_ == structure_) return;
    active_.clear();
    updaters_.clear();
    fixedUpdaters_.clear();
    for (const auto& o : objects_) {
        if (!o->activeInHierarchy()) continue;
        for (const auto& c : o->components_) {
            if (!c->enabled_ || c->destroyed_ || !c->awoken_) continue;
            active_.push_back(c.get());
            if (c->runsUpdate_) updaters_.push_back(c.get());
            if (c->runsFixedUpdate_) fixedUpdaters_.push_back(c.get());
        }
    }
    activeAt_ = structure_;
}

void Scene::activeComponents(std::vector<Component*>& out) const {
    collectActive();
    out.assign(active_.begin(), active_.end());
}

bool Scene::stillActive(const Component& c) const {
    return activeAt_ == structure_ || c.isActiveAndEnabled();
}

void Scene::runStarts() {
    if (startsDue_.empty()) return;
    // Those due now (awake, enabled, shown, not started), in the scene's order: objects as they
    // were created, each one's components as they were added. A component that becomes due
    // while this step runs is listed again and starts just before its first update.
    starting_.swap(startsDue_);
    std::erase_if(starting_, [](Component* c) {
        const bool due = !c->started_ && c->awoken_ && c->isActiveAndEnabled();
        if (!due) c->startDue_ = false;
        return !due;
    });
    std::sort(starting_.begin(), starting_.end(), [](const Component* a, const Component* b) {
        if (a->owner_ != b->owner_) return a->owner_->order_ < b->owner_->order_;
        return a->order_ < b->order_;
    });
    // Index loop: a start() may destroy an object at once, which clears its entries here.
    for (std::size_t i = 0; i < starting_.size(); ++i) {
        Component* c = starting_[i];
        if (!c) continue;
        c->startDue_ = false;
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    starting_.clear();
}

void Scene::runFixedUpdate() {
    // Only started components have their fixedUpdate() called: those without one need no visit.
    collectActive();
    scratch_.assign(fixedUpdaters_.begin(), fixedUpdaters_.end());
    std::vector<Component*> list;
    list.swap(scratch_);
    for (Component* c : list)
        if (c->started_ && stillActive(*c)) c->fixedUpdate();
    scratch_.swap(list);
}

void Scene::runUpdate() {
    // With no component waiting to start, only those with an update() need a visit; otherwise
    // every active one, as a component made after the start step starts before its update.
    collectActive();
    const std::vector<Component*>& from = startsDue_.empty() ? updaters_ : active_;
    scratch_.assign(from.begin(), from.end());
    std::vector<Component*> list;
    list.swap(scratch_);
    for (Component* c : list) {
        if (!stillActive(*c)) continue;
        if (!c->started_) {  // created this frame after the start step: starts before its update
            c->started_ = true;
            c->start();
            if (!c->isActiveAndEnabled()) continue;
        }
        c->update();
    }
    scratch_.swap(list);
}

void Scene::flushDestroyed() {
    while (!pendingDestroy_.empty()) destroyNow(*pendingDestroy_.back());
}

void Scene::unloadNonPersistent() {
    flushDestroyed();
    for (;;) {
        GameObject* victim = nullptr;
        for (const auto& o : objects_)
            if (!o->parent() && !o->persistent()) {
                victim = o.get();
                break;
            }
        if (!victim) break;
        destroyNow(*victim);
    }
}

}  // namespace hf
