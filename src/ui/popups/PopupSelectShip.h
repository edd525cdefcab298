#pragma once

#include "shell/SingletonLayer.h"

#include <functional>

// The ship chooser. Stand-in until the in-game screens bring the full chooser: its title and OK,
// which runs the opener's refresh and closes.
class PopupSelectShip : public SingletonLayer<PopupSelectShip> {
public:
    void SetCallBackShipChoose(std::function<void()> callback) { onChosen_ = std::move(callback); }
    void Ok_OnClick();
    void Update() override;

private:
    std::function<void()> onChosen_;
};
