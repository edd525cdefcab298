#pragma once

#include "online/plugin/BasePopup.h"
#include "online/plugin/PopupManagerQov.h"

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace QOVPlugins {

// A one-of-a-kind popup: the remembered one while it exists, else the one of the current scene, else a
// fresh copy from the manager's template for T (none when the manager has no template for it).
template <typename T> class SingletonPopup : public BasePopup {
public:
    static T* Instance() {
        if (!instance_)
            instance_ = engine::FindObjectOfType<T>();
        if (!instance_)
            instance_ = PopupManagerQov::CreateNewInstance<T>();
        return instance_.get();
    }

private:
    static inline engine::Ref<T> instance_;
};

} // namespace QOVPlugins
