#pragma once

#include "shell/SingletonLayer.h"

// The popup that offers to bind the account to the social network for the cloud backup. It stays open
// while the login runs and hides itself when the login answered.
class PopupConfirmSaveFb : public SingletonLayer<PopupConfirmSaveFb> {
public:
    static constexpr const char* kBoundMessage = "Account successfully bound!";
    static constexpr float kToastSeconds = 3;

    void CloseButton();
    void BindButton();
    void FaceBookLogin_OnClick();
};
