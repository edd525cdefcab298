#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"

// The boss-warning banner: shown when a boss wave starts, it hides itself after `timeShow` seconds.
class PopupWarning : public engine::Component {
public:
    float timeShow = 5.5f;

    void OnEnable() override;
    void OnDisable() override;
    void Show();

private:
    engine::Routine HidePopup();
};
