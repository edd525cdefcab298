#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <array>

namespace engine {
class RectTransform;
class Text;
} // namespace engine

// The end of a try-ship level: Quit goes back to the home screen's upgrade tab, Replay plays the
// test level again. Only the first press counts until the popup opens again.
class PopupEndTestShip : public engine::Component {
public:
    // Its title and its captions, in the language of the moment: the popup is made with the scene,
    // before the language tables may be read.
    static constexpr std::array<const char*, 3> kTextKeys = {"txt_test_ship_end", "btn_test_ship_quit",
                                                             "btn_test_ship_replay"};
    std::array<engine::Ref<engine::Text>, 3> texts;

    void OnEnable() override;
    void Update() override;
    void Quit();
    void Replay();

    // The popup's panel with its two buttons, hidden, under the canvas.
    static PopupEndTestShip* Build(engine::RectTransform* canvas);

    bool buttonClicked = false;

private:
    // Only the first press of either button counts; it stops the sound and clicks.
    bool FirstPress(bool replay);
};
