#pragma once
// Ref<T>: a checked, non-owning handle to a GameObject or Component. It reads as empty once its
// target has been destroyed, so a reference that outlives its target never dangles.

#include <memory>

namespace hf {

// Lifetime token carried by every GameObject and Component; reset when the target dies.
class LifeToken {
public:
    LifeToken() : token_(std::make_shared<char>(0)) {}
    std::weak_ptr<char> watch() const { return token_; }
    void kill() { token_.reset(); }
    bool alive() const { return static_cast<bool>(token_); }

private:
    std::shared_ptr<char> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {  // NOLINT: implicit from a live pointer is the common case
        if (target) {
            ptr_ = target;
            life_ = target->lifeToken().watch();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : ptr_(other.get()) {  // NOLINT
        if (ptr_) life_ = ptr_->lifeToken().watch();
    }
    T* get() const { return life_.expired() ? nullptr : ptr_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<char> life_;
};

}  // namespace hf
