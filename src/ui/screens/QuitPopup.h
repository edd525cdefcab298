#pragma once

#include "shell/SingletonLayer.h"

// The quit confirmation ("PopupQuitConfirm"), opened by the back key on the home screen.
class QuitPopup : public SingletonLayer<QuitPopup> {
public:
    // Quits the game; the player's data is saved on the way out.
    void Yes();
    void No();
    void Update() override;
};
