#pragma once

#include "engine/math/Vector.h"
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
    // The widest a line of the message runs, and the margins of its background around the text.
    static constexpr float kTextWidth = 600;
    static constexpr engine::Vector2 kPadding{60, 50};

    engine::Ref<engine::Text> content;
    engine::Ref<engine::Image> bg;
    float countTime = -1;

    void ShowMessage(const std::string& message, float dTime);
    void Update() override;
};
