#pragma once

#include "core/Pooling.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <cstdint>

// An object an enemy took from the pool and keeps a hold on (its shield, its zone, its box). The
// pool may take the object back and hand it to someone else meanwhile; Held() tells whether it is
// still this hand-out, so that an owner only ever acts on what is still its own.
template <typename T> class PoolClaim {
public:
    void Claim(T* item) {
        item_ = item;
        serial_ = item ? Pooling::Instance()->Serial(item->gameObject()) : 0;
    }
    void Release() { item_ = nullptr; }
    // Still out, active, and not handed out again since it was claimed.
    bool Held() const {
        return item_ && item_->gameObject()->activeSelf() &&
               Pooling::Instance()->Serial(item_->gameObject()) == serial_;
    }
    T* get() const { return item_.get(); }
    T* operator->() const { return item_.get(); }
    explicit operator bool() const { return static_cast<bool>(item_); }

private:
    engine::Ref<T> item_;
    uint64_t serial_ = 0;
};
