#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

namespace engine {
class RectTransform;
}

// Scales the sizes of its own rectangle and of every ancestor's together.
class AutoSizeForScale : public engine::Component {
public:
    std::vector<engine::Ref<engine::RectTransform>> arrRectTrans;
    void OnEnable() override;
    void SetScaleContent(float scale);
};
