#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class RectTransform;
}

// Takes a share of another rectangle's width when it starts.
class ScaleTabFollowScreenWidth : public engine::Component {
public:
    engine::Ref<engine::RectTransform> rectFollow;
    float percent = 100;
    void Start() override;
};
