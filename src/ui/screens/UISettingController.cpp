/*
 * Runs the settings panel: sound, music and control-style switches, plus buttons leading to
 * language, gift codes, credits and the fan page. Each enable reloads the three switch values from
 * SettingsStore, redraws their faces and captions, and listens for language changes until the
 * panel is disabled. A click flips the value held in memory, redraws the switch, then passes the
 * new state to SoundManager or, for the control style, to the store. The language, gift code and
 * credits buttons first go through ButtonCloseOnclick, so the panel's exit is reported before the
 * next screen opens.
 */
#include "ui/screens/UISettingController.h"

#include "core/EventDispatcher.h"
#include "core/OutGameSound.h"
#include "core/SoundManager.h"
#include "core/UILocalization.h"
#include "core/ui/UIEffector.h"
#include "core/ui/UIFader.h"
#include "online/analytics/AnalyticDataCollector.h"
#include "online/giftcodes/CreateGiftCode.h"
#include "shell/widgets/BackKey.h"
#include "ui/screens/CreateCredits.h"

#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/io/AppInfo.h"
#include "engine/io/Browser.h"
#include "engine/io/SettingsStore.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

using namespace engine;

namespace {
void Caption(Text* caption, const char* key, const std::string& rest) {
    if (!caption)
        return;
    UILocalization* words = UILocalization::Instance();
    caption->setText(words->GetLocalizedValue(key, caption) + rest);
}

// Anything other than 1 counts as off, as in ShowFaces: 1 gives 0, while 0 or a stray stored 2
// gives 1.
int Flip(int value) {
    return value == 1 ? 0 : 1;
}
} // namespace

// Child 0 is the face for value 1 and child 1 the face for any other value, so the order of the
// children in the layout matters. A toggle with fewer than two is left alone.
void UISettingController::ShowFaces(GameObject* toggle, int value) {
    if (!toggle || toggle->transform()->childCount() < 2)
        return;
    toggle->transform()->GetChild(0)->gameObject()->SetActive(value == 1);
    toggle->transform()->GetChild(1)->gameObject()->SetActive(value != 1);
}

// A key not yet stored reads as 1, so a new player starts with sound and music on and the first
// control style. This only refreshes fields and faces, so Start and OnEnable can both run it.
void UISettingController::LoadSettingPopup() {
    controlStyle = SettingsStore::GetInt("ControlStyle", 1);
    soundOn = SettingsStore::GetInt("SoundOn", 1);
    musicOn = SettingsStore::GetInt("MusicOn", 1);
    ShowFaces(btSound.get(), soundOn);
    ShowFaces(btMusic.get(), musicOn);
    ShowFaces(btControl.get(), controlStyle);
    if (versionText)
        versionText->setText(AppInfo::Version());
}

void UISettingController::Start() {
    LoadSettingPopup();
}

void UISettingController::OnEnable() {
    LoadSettingPopup();
    UpdateLocalize({});
    AnalyticDataCollector::EnterSetting();
    EventDispatcher::Instance()->RegisterListener(EventID::CHANGE_LANG,
                                                  {this, &UISettingController::UpdateLocalize});
}

void UISettingController::OnDisable() {
    BaseLayer::OnDisable();
    // Instance() is avoided when the dispatcher no longer exists, as can happen during shutdown.
    if (EventDispatcher::HasInstance())
        EventDispatcher::Instance()->RemoveListener(EventID::CHANGE_LANG,
                                                    {this, &UISettingController::UpdateLocalize});
}

// The event's argument is ignored, which lets OnEnable call this directly with an empty one.
void UISettingController::UpdateLocalize(const std::any&) {
    UILocalization* words = UILocalization::Instance();
    std::string on = " " + words->GetLocalizedValue("lbl_on");
    std::string off = " " + words->GetLocalizedValue("lbl_off");
    Caption(txtSoundOn.get(), "lbl_toggle_sound", on);
    Caption(txtSoundOff.get(), "lbl_toggle_sound", off);
    Caption(txtMusicOn.get(), "lbl_toggle_music", on);
    Caption(txtMusicOff.get(), "lbl_toggle_music", off);
    Caption(txtControlA.get(), "lbl_toggle_control", " A");
    Caption(txtControlB.get(), "lbl_toggle_control", " B");
}

void UISettingController::SoundOnClick() {
    soundOn = Flip(soundOn);
    ShowFaces(btSound.get(), soundOn);
    // Unlike ControlOnclick, this writes nothing to the store itself; the state goes through
    // SoundManager, while LoadSettingPopup reads SoundOn.
    SoundManager::Instance()->SetSoundState(soundOn == 1);
}

void UISettingController::MusicOnclick() {
    musicOn = Flip(musicOn);
    ShowFaces(btMusic.get(), musicOn);
    SoundManager::Instance()->SetMusicState(musicOn == 1);
}

void UISettingController::ControlOnclick() {
    controlStyle = Flip(controlStyle);
    SettingsStore::SetInt("ControlStyle", controlStyle);
    ShowFaces(btControl.get(), controlStyle);
}

void UISettingController::ButtonCloseOnclick() {
    AnalyticDataCollector::ExitSetting();
    LayerManager::instance()->RemoveLayer<UISettingController>();
    if (OutGameSound* sound = OutGameSound::Instance())
        sound->PlaySoundClickButton();
}

void UISettingController::ChangeLaguage_OnClick() {
    ButtonCloseOnclick();
    LayerManager* layers = LayerManager::instance();
    const Template* source = Templates::Load(kLanguageTemplate);
    if (!layers || !source)
        return;
    // The language choice closes itself (Done or the back key); it only has to come in front.
    GameObject* popup = Instantiate(*source, layers->transform());
    popup->transform()->SetAsLastSibling();
    if (auto* fader = popup->GetComponent<UIFader>())
        fader->FadeIn();
}

void UISettingController::GiftCodeOnClick() {
    ButtonCloseOnclick();
    CreateGiftCode::Instance().Init();
}

void UISettingController::CreditsOnClick() {
    ButtonCloseOnclick();
    CreateCredits::Instance().Init();
}

// A link saved under kFanpageKey takes precedence over the built-in default. The panel stays open.
void UISettingController::FanpageOnClick() {
    Browser::OpenURL(SettingsStore::GetString(kFanpageKey, kFanpageDefault));
}

void UISettingController::Update() {
    BaseLayer::Update();
    // While the language popup is open the back key is left to it, so one press does not close
    // both.
    if (BackKey::Down() && !BackKey::IsOpen("PopupLanguage"))
        ButtonCloseOnclick();
}

// Works by child position: 1 is the knob, 2 the off view, 3 the on view, hence the minimum of four
// children.
void UISettingController::SetStatusViewToggle(Toggle* toggle) {
    if (!toggle || toggle->transform()->childCount() < 4)
        return;
    Transform* t = toggle->transform();
    bool on = toggle->isOn();
    // The knob goes to its resting place, not a step from wherever it is, so repeated switches
    // cannot walk it off the toggle.
    UIEffector::MoveUIEffect(t->GetChild(1)->gameObject(), {on ? kKnobOnX : kKnobOffX, 0, 0}, kKnobSeconds);
    t->GetChild(3)->gameObject()->SetActive(on);
    t->GetChild(2)->gameObject()->SetActive(!on);
}
