#pragma once

#include "core/ui/UIFader.h"

// The popup's fader: fading out also destroys the object.
class UIFaderPopup : public UIFader {
public:
    void FadeOut() override;
};
