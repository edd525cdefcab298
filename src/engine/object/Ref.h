#pragma once

#include "engine/object/Object.h"

#include <cstddef>
#include <type_traits>

namespace engine {

// A handle to a game object or component that reads as null once its object is destroyed.
// Keep a Ref, never a raw pointer, across frames.
template <typename T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    // Through Object: game classes may have fields of their own named "id".
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->id() : ObjectId{}) {}
    template <typename U, typename = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    // The generation check guarantees the slot still holds the very object the handle was made from.
    T* get() const { return static_cast<T*>(Object::Resolve(id_)); }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    operator T*() const { return get(); }

    bool operator==(const Ref& other) const { return id_ == other.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    ObjectId id() const { return id_; }
    void reset() { id_ = {}; }

private:
    ObjectId id_;
};

} // namespace engine
