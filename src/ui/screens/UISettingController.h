#pragma once

#include "shell/SingletonLayer.h"

#include <any>

namespace engine {
class GameObject;
class Text;
class Toggle;
} // namespace engine

// The settings popup ("Tab_Setting"): sound, music and control-style switches kept in the settings
// store, the version, and the ways to the language choice, the gift code, the credits and the fan page.
class UISettingController : public SingletonLayer<UISettingController> {
public:
    // The fan page's address is a setting with this default.
    static constexpr const char* kFanpageKey = "fanpage_url";
    static constexpr const char* kFanpageDefault = "https://www.facebook.com/groups/starlane.pilots";
    // The language choice's layout.
    static constexpr const char* kLanguageTemplate = "UI/Home/PopupLanguage";
    static constexpr float kKnobSeconds = 0.1f;
    // Where a toggle's knob rests, on and off.
    static constexpr float kKnobOnX = 39;
    static constexpr float kKnobOffX = -38;

    engine::Ref<engine::Text> versionText;
    // Child 0 is the face for value 1, child 1 the face for value 0.
    engine::Ref<engine::GameObject> btSound, btMusic, btControl;
    engine::Ref<engine::Text> txtSoundOn, txtSoundOff, txtMusicOn, txtMusicOff, txtControlA, txtControlB;
    int soundOn = 1, musicOn = 1, controlStyle = 1;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SoundOnClick();
    void MusicOnclick();
    void ControlOnclick();
    void ChangeLaguage_OnClick();
    void GiftCodeOnClick();
    void CreditsOnClick();
    void FanpageOnClick();
    void ButtonCloseOnclick();
    void SetStatusViewToggle(engine::Toggle* toggle);

    void UpdateLocalize(const std::any& obj);

private:
    void LoadSettingPopup();
    static void ShowFaces(engine::GameObject* toggle, int value);
};
