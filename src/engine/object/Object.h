#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// Identity of a live engine object (a game object or a component). Every object owns a slot in one
// table; the slot's generation changes when the object dies, so a stale handle can tell that its
// object is gone without ever touching the freed memory.
struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0; // 0 never names a live object
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }

    // Objects and components come from the object arena (see ObjectArena), not one by one from the heap.
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size);

    // The live object behind an id, or null when it has died.
    static Object* Resolve(ObjectId id);

protected:
    // Makes every handle read null from now on; called first when an object starts dying, so no
    // handle can reach it while its destructors run.
    void Retire();

private:
    ObjectId id_;
    bool retired_ = false;
};

} // namespace engine
