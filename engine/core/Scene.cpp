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
    c.awake();
}

void Scene::enable(Component& c) {
    if (!c.enabled_ || c.enabledCalled_ || c.destroyed_ || !c.awoken_) return;
    c.enabledCalled_ = true;
    c.onEnable();
}

void Scene::disable(Component& c) {
    if (!c.enabledCalled_) return;
    c.enabledCalled_ = false;
    c.onDisable();
}

void Scene::activeComponents(std::vector<Component*>& out) const {
    // Collected again only after the structure changed: a frame in steady play walks no tree.
    if (activeAt_ != structure_) {
        active_.clear();
        for (const auto& o : objects_) {
            if (!o->activeInHierarchy()) continue;
            for (const auto& c : o->components_)
                if (c->enabled_ && !c->destroyed_ && c->awoken_) active_.push_back(c.get());
        }
        activeAt_ = structure_;
    }
    out.assign(active_.begin(), active_.end());
}

bool Scene::stillActive(const Component& c) const {
    return activeAt_ == structure_ || c.isActiveAndEnabled();
}

void Scene::runStarts() {
    activeComponents(startList_);
    std::vector<Component*> list;
    list.swap(startList_);
    for (Component* c : list) {
        if (c->started_ || !c->isActiveAndEnabled()) continue;
        c->started_ = true;
        c->start();
    }
    startList_.swap(list);
}

void Scene::runFixedUpdate() {
    activeComponents(scratch_);
    std::vector<Component*> list;
    list.swap(scratch_);
    for (Component* c : list)
        if (c->started_ && stillActive(*c)) c->fixedUpdate();
    scratch_.swap(list);
}

void Scene::runUpdate() {
    activeComponents(scratch_);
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
