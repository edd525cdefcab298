#pragma once

#include "enemies/BaseEnemy.h"

#include "engine/object/Ref.h"

#include <array>
#include <cstddef>

// The enemies one wave-behaviour wake-up picked, handed by value to the sequence that orders them.
// A fixed-size list, so that picking and ordering take nothing from the heap in a steady frame;
// a pick beyond its room is dropped (no formation comes near it).
class EnemyPick {
public:
    static constexpr size_t kCapacity = 48;

    void push_back(BaseEnemy* enemy) {
        if (count_ < kCapacity)
            items_[count_++] = enemy;
    }
    void clear() { count_ = 0; }
    // Keeps the first n.
    void resize(size_t n) {
        if (n < count_)
            count_ = n;
    }
    // Takes the item at index out, keeping the order of the rest.
    BaseEnemy* take(size_t index) {
        BaseEnemy* item = items_[index].get();
        for (size_t i = index + 1; i < count_; ++i)
            items_[i - 1] = items_[i];
        --count_;
        return item;
    }
    size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    engine::Ref<BaseEnemy>& operator[](size_t i) { return items_[i]; }
    const engine::Ref<BaseEnemy>& operator[](size_t i) const { return items_[i]; }
    const engine::Ref<BaseEnemy>* begin() const { return items_.data(); }
    const engine::Ref<BaseEnemy>* end() const { return items_.data() + count_; }

private:
    std::array<engine::Ref<BaseEnemy>, kCapacity> items_{};
    size_t count_ = 0;
};
