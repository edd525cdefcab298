#pragma once

#include "shell/SingletonLayer.h"

// The announcement popup ("PopupAnnouncement"): layout content and a close button.
class PopupAnnounce : public SingletonLayer<PopupAnnounce> {
public:
    void Close_OnClick();
    void Update() override;
};
