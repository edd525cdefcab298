#pragma once

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"

#include <string>

namespace QOVPlugins {

// The plug-in's holder of its persistent components, apart from the game's: the remembered instance, else
// the one of the current scene, else a new object "[<name>]" carrying a new one. A later copy removes
// itself and its object when created. T names itself with `static constexpr const char* kName`.
template <typename T> class Singleton : public engine::Component {
public:
    static T* Instance() {
        if (instance_)
            return instance_.get();
        if (T* found = engine::FindObjectOfType<T>())
            instance_ = found;
        else
            instance_ =
                engine::GameObject::Create(std::string("[") + T::kName + "]")->template AddComponent<T>();
        return instance_.get();
    }
    // The instance when there is one; never makes one.
    static T* Existing() { return instance_.get(); }

    void Awake() override {
        if (instance_ && instance_.get() != this) {
            engine::Destroy(gameObject());
            return;
        }
        instance_ = static_cast<T*>(this);
        OnCreated();
    }

protected:
    // The creation step of the first copy.
    virtual void OnCreated() {}
    bool IsTheInstance() const { return instance_.get() == this; }

private:
    static inline engine::Ref<T> instance_;
};

} // namespace QOVPlugins
