#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

// One plain object of type T, made with T's parameterless constructor on first use and never
// replaced. The subclass keeps the UI object it creates in `m_Object` and `m_Transf`.
template <typename T> class CreateInstance {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    engine::Ref<engine::GameObject> m_Object;
    engine::Ref<engine::Transform> m_Transf;
};

// The same without the object slots; nothing in the game derives from it yet.
template <typename T> class CreateSingleton {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }
};
