/*
 * Puts a choice in front of the social login: closing only hides the popup, while binding hands
 * FBManager a callback. A successful answer shows a toast and posts LOGIN_FB_SUCCESS; either
 * answer hides the popup.
 */
#include "online/cloudsave/PopupConfirmSaveFb.h"

#include "core/EventDispatcher.h"
#include "core/OutGameSound.h"
#include "core/ui/CreateToastMessage.h"
#include "online/cloudsave/FBManager.h"

#include "engine/object/GameObject.h"

void PopupConfirmSaveFb::CloseButton() {
    gameObject()->SetActive(false);
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

void PopupConfirmSaveFb::BindButton() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
    FaceBookLogin_OnClick();
}

void PopupConfirmSaveFb::FaceBookLogin_OnClick() {
    FBManager* social = FBManager::Instance();
    if (!social)
        return;
    // The popup may be gone when the login answers, so the hiding below tests this Ref first.
    engine::Ref<PopupConfirmSaveFb> self(this);
    social->Login([self](bool bound) {
        if (bound) {
            CreateToastMessage::Instance().ShowMessage(kBoundMessage, kToastSeconds);
            EventDispatcher::Instance()->PostEvent(EventID::LOGIN_FB_SUCCESS, std::any());
        }
        if (self)
            self->gameObject()->SetActive(false);
    });
}
