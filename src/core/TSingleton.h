#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <string>
#include <string_view>

// One component of type T: the live one found in the loaded scenes, or a new one on an object named
// "[" + name + "]" that survives scene changes (T names itself with a static kSingletonName). Only a created
// one survives; a found one stays in its scene.
template <typename T> class TSingleton {
public:
    static T* Instance() {
        if (!instance_) {
            instance_ = engine::FindObjectOfType<T>();
            if (!instance_) {
                auto* go = engine::GameObject::Create("[" + std::string(T::kSingletonName) + "]");
                engine::DontDestroyOnLoad(go);
                instance_ = go->AddComponent<T>();
            }
        }
        return instance_.get();
    }

private:
    static inline engine::Ref<T> instance_;
};
