#include "ui/popups/PopupLevelConfirm.h"

#include "core/OutGameSound.h"
#include "core/UILocalization.h"
#include "shell/FaderScene.h"
#include "shell/UIPlayerInfor.h"
#include "ui/widgets/BackKey.h"

#include "engine/gui/Text.h"

#include <fmt/format.h>

void PopupLevelConfirm::ShowStatus(int newLevel) {
    level = newLevel;
    if (!lbTitle)
        return;
    std::string format = UILocalization::Instance()->GetLocalizedValue("txt_level_title", lbTitle.get());
    try {
        lbTitle->setText(fmt::format(fmt::runtime(format), level));
    } catch (const fmt::format_error&) {
        lbTitle->setText(format);
    }
}

void PopupLevelConfirm::Play_OnClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
    if (UIPlayerInfor* play = UIPlayerInfor::Instance()) {
        play->SetCurrentLevel(level);
        play->SetCurrentModePlay(MODE_PLAY::CAMPAIGN);
    }
    if (FaderScene* fader = FaderScene::Instance())
        fader->GotoScreen(SCREEN_NAME::PLAY);
}

void PopupLevelConfirm::Close_OnClick() {
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
    LayerManager::instance()->RemoveLayer<PopupLevelConfirm>();
}

void PopupLevelConfirm::Update() {
    BaseLayer::Update();
    if (BackKey::Down())
        Close_OnClick();
}
