#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"

// A HUD notice that tells a thing once: each time it is switched on it stays for `showSeconds` of game
// time, then switches itself off, so that it never covers the play for long.
class TimedNotice : public engine::Component {
public:
    float showSeconds = 3;

    void OnEnable() override;

private:
    engine::Routine HideLater();
};
