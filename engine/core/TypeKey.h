#pragma once
// TypeKey: the identity of a C++ type for the engine's look-ups by type, compared and hashed as
// one address (std::type_index compares and hashes the type's name).

#include <cstddef>
#include <functional>

namespace hf {

class TypeKey {
public:
    template <class T>
    static TypeKey of() {
        return TypeKey(&Anchor<T>::id);
    }
    bool operator==(const TypeKey&) const = default;
    struct Hash {
        std::size_t operator()(TypeKey key) const { return std::hash<const void*>{}(key.id_); }
    };

private:
    // One variable per type in the program; not const, so no two can share an address.
    template <class T>
    struct Anchor {
        static inline char id = 0;
    };
    explicit TypeKey(const void* id) : id_(id) {}
    const void* id_;
};

}  // namespace hf
