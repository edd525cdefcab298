#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// A service component that lives for the whole run: the first one claims `instance` and survives scene
// changes; a later copy (a scene that carries one again) destroys its object. Whether `self` won.
template <typename T> bool ClaimPersistentInstance(engine::Ref<T>& instance, T* self) {
    if (instance && instance.get() != self) {
        engine::Destroy(self->gameObject());
        return false;
    }
    instance = self;
    engine::DontDestroyOnLoad(self->gameObject());
    return true;
}
