/*
 * Reaches the scene and engine through owner_ and passes enabling, waking and sequences on to
 * them, so a component needs its owner set before these calls.
 */
#include "engine/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace hf {

Transform& Component::transform() const {
    return owner_->transform();
}
Scene& Component::scene() const {
    return owner_->scene();
}
Engine& Component::engine() const {
    return owner_->scene().engine();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && owner_->activeInHierarchy();
}

void Component::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    scene().structureChanged();
    // While the scene is being built or the owner is inactive, the flag is stored and the change
    // reported, but no wake, enable or disable follows.
    if (scene().building() || !owner_->activeInHierarchy()) return;
    if (enabled) {
        scene().wake(*this);
        scene().enable(*this);
    } else {
        scene().disable(*this);
    }
}

void Component::ensureAwake() {
    // enabled_ is not asked, so a disabled component on an active object is woken too.
    if (!awoken_ && !destroyed_ && owner_->activeInHierarchy()) scene().wake(*this);
}

std::string Component::typeName() const {
    const char* raw = typeid(*this).name();
    int status = 0;
    // The demangler allocates with malloc, hence std::free; on failure the raw name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : raw;
    // Drops the namespace: hf::AudioSource becomes AudioSource.
    std::size_t colons = name.rfind("::");
    return colons == std::string::npos ? name : name.substr(colons + 2);
}

SequenceHandle Component::startSequence(Sequence sequence) {
    if (destroyed_ || !owner_->activeInHierarchy()) return 0;  // as an inactive object cannot run one
    return engine().sequences().start(*this, std::move(sequence));
}

void Component::stopSequence(SequenceHandle handle) {
    engine().sequences().stop(handle);
}
void Component::stopAllSequences() {
    engine().sequences().stopAll(*this);
}

}  // namespace hf
