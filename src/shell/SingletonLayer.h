#pragma once

#include "shell/LayerManager.h"

// A layer class with at most one open layer, made on first request in the current scene.
template <typename T> class SingletonLayer : public BaseLayer {
public:
    static T* GetInstance() {
        if (!instance_)
            instance_ = LayerManager::CreateLayer<T>();
        return instance_.get();
    }

private:
    static inline engine::Ref<T> instance_;
};
