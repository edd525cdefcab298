#include "ui/popups/PopupSelectShip.h"

#include "core/OutGameSound.h"
#include "ui/widgets/BackKey.h"

void PopupSelectShip::Ok_OnClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
    if (onChosen_)
        onChosen_();
    LayerManager::instance()->RemoveLayer<PopupSelectShip>();
}

void PopupSelectShip::Update() {
    BaseLayer::Update();
    if (BackKey::Down())
        Ok_OnClick();
}
