/*
 * Gives screens a localised text together with its look, through one shared component. Table
 * entries come from LocalizationManager; SetStyleText copies an entry's font, style, size and
 * spacing onto a Text, and both GetLocalizedValue and the relabelling pass in GetSceneUIText go
 * through it. The manager should be ready before texts are read, and after a language change
 * GetSceneUIText has to run for labels already on display.
 */
#include "core/UILocalization.h"

#include "core/LocalizationManager.h"
#include "core/PersistentInstance.h"

#include "engine/formats/ParseNumber.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"

#include <optional>

using Localization::LocalizationManager;

namespace {

// Numbers in the table that are not numbers read as nothing, so a typo leaves the text's own value
// rather than a zero.
using engine::ParseNumber;

// An empty name means Normal, so an entry without a style also clears a bold left by an earlier
// key. An unknown name, including one in different case such as "bold", gives nullopt and the text
// keeps its style.
std::optional<engine::FontStyle> StyleNamed(const std::string& name) {
    if (name.empty() || name == "Normal")
        return engine::FontStyle::Normal;
    if (name == "Bold")
        return engine::FontStyle::Bold;
    if (name == "Italic")
        return engine::FontStyle::Italic;
    if (name == "BoldAndItalic")
        return engine::FontStyle::BoldAndItalic;
    return std::nullopt;
}

} // namespace

UILocalization* UILocalization::Instance() {
    if (!instance) {
        engine::GameObject* object = engine::GameObject::Create("UILocalization");
        auto* made = object->AddComponent<UILocalization>();
        // A scene that is still being built wakes its components only when it opens: the one made
        // here serves at once.
        if (!instance)
            instance = made;
    }
    return instance.get();
}

void UILocalization::Awake() {
    ClaimPersistentInstance(instance, this);
}

void UILocalization::Start() {
    StartRoutine(WaitUntilReady());
}

engine::Routine UILocalization::WaitUntilReady() {
    co_await engine::WaitUntil([] { return LocalizationManager::Instance()->GetIsReady(); });
}

std::string UILocalization::GetLocalizedValue(std::string_view key, engine::Text* text) {
    if (text)
        SetStyleText(key, text);
    return LocalizationManager::Instance()->GetLocalizedValue(key);
}

// Missing fields are not treated alike: an empty line spacing resets to 1 and an empty font to the
// default, while an unreadable, zero or negative size leaves the size as it was. An unrecognised
// font name also changes nothing.
void UILocalization::SetStyleText(std::string_view key, engine::Text* text) {
    const Localization::LocalizationItem* item = LocalizationManager::Instance()->FindItem(key);
    if (!item || !text)
        return;
    if (auto style = StyleNamed(item->FontStyle))
        text->fontStyle = *style;
    if (auto size = ParseNumber<int>(item->FontSize); size && *size > 0)
        text->fontSize = *size;
    if (item->LineSpacing.empty())
        text->lineSpacing = 1.0f;
    else if (auto spacing = ParseNumber<float>(item->LineSpacing); spacing && *spacing > 0)
        text->lineSpacing = *spacing;
    if (item->Font.empty() || item->Font == "Teko-Light")
        text->font = teko_light;
    else if (item->Font == secondFont)
        text->font = secondFont;
    else if (item->Font == thirdFont)
        text->font = thirdFont;
}

void UILocalization::GetSceneUIText() {
    // Emptied first, so repeated calls don't pile up entries from earlier scans.
    uiTexts.clear();
    for (engine::GameObject* object : engine::GameObject::All())
        if (object && object->CompareTag("Localize"))
            for (engine::Text* text : object->GetComponents<engine::Text>())
                uiTexts.emplace_back(text);
    LocalizationManager* manager = LocalizationManager::Instance();
    for (const engine::Ref<engine::Text>& text : uiTexts) {
        // The object's name is the key, so renaming a tagged object detaches it from its table
        // entry, and several Texts on one object all receive the same string.
        const std::string& key = text->gameObject()->name();
        if (!manager->LocalizedTextHasKey(key))
            continue;
        text->setText(manager->GetLocalizedValue(key));
        SetStyleText(key, text.get());
    }
}

void UILocalization::SetLanguage(int lang) {
    LocalizationManager::Instance()->ChangeLaguage(lang);
}
