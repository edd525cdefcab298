#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"

namespace Localization {

// One instance per type for the localisation services. Asking for it finds the component among the
// loaded objects, or makes a nameless object that outlives scene loads; a derived Awake must call
// Claim so that a component made by hand becomes the instance too.
template <typename T> class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (!instance_) {
            if (T* found = engine::FindObjectOfType<T>(true)) {
                instance_ = found;
            } else {
                engine::GameObject* object = engine::GameObject::Create("");
                engine::DontDestroyOnLoad(object);
                instance_ = object->AddComponent<T>();
            }
        }
        return instance_.get();
    }
    static bool HasInstance() { return static_cast<bool>(instance_); }

protected:
    void Claim() { instance_ = static_cast<T*>(this); }

private:
    static inline engine::Ref<T> instance_;
};

} // namespace Localization
