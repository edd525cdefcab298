/*
 * Closes the announcement popup from its button or the back key; both take the same path, click
 * sound included.
 */
#include "ui/screens/PopupAnnounce.h"

#include "core/OutGameSound.h"
#include "shell/widgets/BackKey.h"

void PopupAnnounce::Close_OnClick() {
    LayerManager::instance()->RemoveLayer<PopupAnnounce>();
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

void PopupAnnounce::Update() {
    BaseLayer::Update();
    if (BackKey::Down())
        Close_OnClick();
}
