/*
 * Keeps an object's place in the hierarchy, its component list and the active state that follows
 * from both. A change of flag or parent records the old hierarchy state first, then hands it to
 * propagateActivation(), which wakes, enables or disables components down the subtree. While the
 * scene is building, that step does nothing.
 */
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace hf {

GameObject::GameObject(Scene& scene, std::string name) : scene_(scene), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() {
    life_.kill();
}

void GameObject::setLayer(int layer) {
    // The assert stops a debug build; with NDEBUG the clamp still keeps the range, so 40 becomes
    // 31.
    assert(layer >= 0 && layer < 32);
    layer_ = std::clamp(layer, 0, 31);
}

void GameObject::remember(TypeKey type, void* hit, Component* component) const {
    // One entry per type: a stale hit is overwritten in place. A null hit is stored too, so a
    // failed search is not repeated.
    for (ComponentHit& h : hits_)
        if (h.type == type) {
            h.hit = hit;
            h.component = component;
            return;
        }
    hits_.push_back({type, hit, component});
}

void GameObject::setName(std::string name) {
    name_ = std::move(name);
    scene_.structureChanged();
}

bool GameObject::activeInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return !destroyed_;
}

bool GameObject::persistent() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->persistent_) return true;
    return false;
}

void GameObject::setActive(bool active) {
    if (active_ == active) return;
    bool was = activeInHierarchy();
    active_ = active;
    scene_.structureChanged();
    propagateActivation(was);
}

void GameObject::propagateActivation(bool wasActive) {
    bool now = activeInHierarchy();
    if (wasActive == now || scene_.building()) return;
    // Children were active in hierarchy exactly when this object was and they are activeSelf.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        // Reached by index because callbacks can add components and reallocate the vector; c stays
        // valid, as the vector holds pointers.
        Component& c = *components_[i];
        if (c.destroyed()) continue;
        if (now) {
            scene_.wake(c);
            // Waking may have switched this object off, so the state is read again.
            if (activeInHierarchy()) scene_.enable(c);
        } else {
            scene_.disable(c);
            scene_.engine().sequences().stopAll(c);
        }
    }
    // Copied because callbacks may add or move children during the loop.
    std::vector<GameObject*> kids = children_;
    for (GameObject* child : kids) {
        if (!child->active_) continue;
        child->propagateActivation(wasActive);
    }
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_ || parent == this) return;
    bool was = activeInHierarchy();
    // Read while the old parent still applies; position and rotation can be restored below, scale
    // is not.
    Vec3 worldPos = transform_.position();
    Quat worldRot = transform_.rotation();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    scene_.structureChanged();
    if (keepWorldPosition) {
        transform_.setPosition(worldPos);
        transform_.setRotation(worldRot);
    }
    propagateActivation(was);
}

// Takes the first living match at each level and never backtracks: with two children named
// "Panel", "Panel/Button" fails if only the second has a Button. Inactive children match; an empty
// path gives null.
GameObject* GameObject::findChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty() && at) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* c : at->children_)
            if (!c->destroyed_ && c->name_ == part) {
                next = c;
                break;
            }
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at == this ? nullptr : at);
}

Component& GameObject::attach(std::unique_ptr<Component> c) {
    c->owner_ = this;
    c->order_ = scene_.nextOrder_++;
    Component& ref = *c;
    components_.push_back(std::move(c));
    // A remembered miss may now be wrong, so the cached searches are dropped.
    hits_.clear();
    scene_.structureChanged();
    if (!scene_.building() && activeInHierarchy()) {
        scene_.wake(ref);
        if (activeInHierarchy() && !ref.destroyed()) scene_.enable(ref);
    }
    return ref;
}

void GameObject::setTag(std::string tag) {
    if (tag == tag_) return;
    tag_ = std::move(tag);
    scene_.structureChanged();
}

}  // namespace hf
