/*
 * Keeps the toggles in step with the current language while their changes are reported to
 * ChangeStatus_OnClick. isContentloaded is the gate: it is false whenever ShowStoredLanguage sets
 * the toggles, so changes caused by that are ignored. curId tells a new choice from a tap on the
 * present one.
 */
#include "core/PopupSettingLaguage.h"

#include "core/EventDispatcher.h"
#include "core/LanguageSetting.h"
#include "core/LocalizationManager.h"
#include "core/UILocalization.h"

#include "engine/input/Input.h"
#include "engine/io/Log.h"
#include "engine/object/GameObject.h"

using Localization::LocalizationManager;

void PopupSettingLaguage::Start() {
    for (size_t i = 0; i < listToggle.size(); ++i)
        if (listToggle[i])
            listToggle[i]->onValueChanged.AddListener(
                [this, i](bool) { ChangeStatus_OnClick(static_cast<int>(i)); });
    curId = LocalizationManager::GetLanguage();
    ShowStoredLanguage();
    isContentloaded = true;
}

void PopupSettingLaguage::ShowStoredLanguage() {
    const int stored = LocalizationManager::GetLanguage();
    for (size_t i = 0; i < listToggle.size(); ++i)
        if (listToggle[i])
            listToggle[i]->setIsOn(static_cast<int>(i) == stored);
}

void PopupSettingLaguage::ChangeStatus_OnClick(int id) {
    if (!isContentloaded)
        return;
    if (id == curId) {
        // One language is always chosen: a tap on the chosen one only keeps it on.
        if (id >= 0 && static_cast<size_t>(id) < listToggle.size() && listToggle[static_cast<size_t>(id)])
            listToggle[static_cast<size_t>(id)]->SetIsOnWithoutNotify(true);
        return;
    }
    curId = id;
    engine::Log::Info("Set language: {}",
                      id >= 1 && id <= 6 ? Localization::kLanguageNames[static_cast<size_t>(id)] : "English");
    UILocalization::Instance()->SetLanguage(id);
    UILocalization::Instance()->GetSceneUIText();
    EventDispatcherExtension::PostEvent(this, EventID::CHANGE_LANG);
    // The gate is closed while the toggles are reset: the previous language's toggle goes off
    // here, and that change would otherwise arrive with an id unlike curId and be taken as a new
    // choice.
    isContentloaded = false;
    ShowStoredLanguage();
    isContentloaded = true;
}

void PopupSettingLaguage::Update() {
    if (engine::Input::GetKeyDown(engine::Key::Escape))
        Done_OnClick();
}

void PopupSettingLaguage::Done_OnClick() {
    engine::Destroy(gameObject());
}
