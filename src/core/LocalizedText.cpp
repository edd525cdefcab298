/*
 * Keeps a label's text in step with the chosen language: enabling subscribes to the manager's
 * change event, and the first text waits in a routine until the manager reports ready.
 */
#include "core/LocalizedText.h"

#include "core/LocalizationManager.h"

#include "engine/gui/Text.h"

namespace Localization {

void LocalizedText::OnEnable() {
    subscription =
        LocalizationManager::Instance()->OnLanguageSettingChangeEvent.Add([this] { OnLanguageChange(); });
}

void LocalizedText::OnDisable() {
    // Instance() would create a manager when none exists, so this check keeps a disable from
    // making one just to unsubscribe.
    if (LocalizationManager::HasInstance())
        LocalizationManager::Instance()->OnLanguageSettingChangeEvent.Remove(subscription);
    subscription = 0;
}

void LocalizedText::Start() {
    text = GetComponent<engine::Text>();
    StartRoutine(WaitAndShow());
}

engine::Routine LocalizedText::WaitAndShow() {
    co_await engine::WaitUntil([] { return LocalizationManager::Instance()->GetIsReady(); });
    OnLanguageChange();
}

void LocalizedText::ChangeText(const std::string& key, const std::string& replaceValue,
                               const std::string& replaceValue2) {
    std::string value = LocalizationManager::Instance()->GetLocalizedValue(key, replaceValue, replaceValue2);
    if (value.empty())
        return;
    // ChangeText is public and also runs for the listener added in OnEnable, so it can come before
    // Start has set text.
    if (!text)
        text = GetComponent<engine::Text>();
    if (text)
        text->setText(std::move(value));
}

void LocalizedText::OnLanguageChange() {
    ChangeText(key, replaceValue, replaceValue2);
}

} // namespace Localization
