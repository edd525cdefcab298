#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// Fits a background's width to the text in front of it, after the text changes.
class FixWidthBgText : public engine::Component {
public:
    engine::Ref<engine::Image> bg;
    int borderL = 0, borderR = 0, borderT = 0, borderB = 0; // only left and right are used

    void UpdateWidthBG();
};
