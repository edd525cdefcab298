#pragma once

#include "engine/object/Component.h"

namespace engine {
class RectTransform;
}

// The end of a try-ship level: Quit goes back to the home screen's upgrade tab, Replay plays the
// test level again. Only the first press counts until the popup opens again.
class PopupEndTestShip : public engine::Component {
public:
    void OnEnable() override { buttonClicked = false; }
    void Update() override;
    void Quit();
    void Replay();

    // The popup's panel with its two buttons, hidden, under the canvas.
    static PopupEndTestShip* Build(engine::RectTransform* canvas);

    bool buttonClicked = false;
};
