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
    // The margins of the background around the text, and the widest a line of the message runs: the
    // screen's width less the margins, so that a long message wraps with its background inside the screen.
    static constexpr engine::Vector2 kPadding{220, 120};
    static constexpr float kTextWidth = 720 - kPadding.x;

    engine::Ref<engine::Text> content;
    engine::Ref<engine::Image> bg;
    float countTime = -1;

    void ShowMessage(const std::string& message, float dTime);
    void Update() override;
};
