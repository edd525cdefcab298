/*
 * Each object takes a table slot when constructed and gives it back in Retire, which the
 * destructor also runs. Freed slots are reused last in, first out, and the table grows only when
 * none is free.
 */
#include "engine/object/Object.h"

#include "engine/object/ObjectArena.h"

namespace engine {

namespace {
struct ObjectSlot {
    Object* object = nullptr;
    uint32_t generation = 1;
};

struct ObjectTable {
    std::vector<ObjectSlot> slots{ObjectSlot{}}; // slot 0 is never used, so a zero id is always null
    std::vector<uint32_t> free;
};

ObjectTable& TheObjectTable() {
    static ObjectTable table;
    return table;
}
} // namespace

void* Object::operator new(size_t size) {
    return ObjectArena::Allocate(size);
}

void Object::operator delete(void* p, size_t size) {
    ObjectArena::Free(p, size);
}

Object::Object() {
    auto& t = TheObjectTable();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back({});
    }
    t.slots[index].object = this;
    id_ = {index, t.slots[index].generation};
}

Object::~Object() {
    Retire();
}

void Object::Retire() {
    // An early call is followed by the destructor's; freeing the index twice would let two later
    // objects share one slot.
    if (retired_)
        return;
    retired_ = true;
    auto& t = TheObjectTable();
    ObjectSlot& slot = t.slots[id_.index];
    slot.object = nullptr;
    // On wrapping, 0 is skipped, since it names no live object.
    if (++slot.generation == 0)
        slot.generation = 1;
    t.free.push_back(id_.index);
}

Object* Object::Resolve(ObjectId id) {
    auto& t = TheObjectTable();
    if (id.index == 0 || id.index >= t.slots.size())
        return nullptr;
    const ObjectSlot& slot = t.slots[id.index];
    // After slot 5 is retired and reused, {5, 1} meets generation 2 and gives null.
    return slot.generation == id.generation ? slot.object : nullptr;
}

} // namespace engine
