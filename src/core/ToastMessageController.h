#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

// A short message that closes itself after a while, or on the back key.
class ToastMessageController : public engine::Component {
public:
    engine::Ref<engine::Text> content;
    engine::Ref<engine::Image> bg;
    float countTime = -1;

    void ShowMessage(const std::string& message, float dTime);
    void Update() override;
};
