/*
 * Checks how localized rows reach the screen: the style fields of a row applied to a label, and a
 * language choice carried from the popup's toggles to the stored setting, the labels and the
 * listeners. The fixture stores language 0 before it creates the two singletons, then steps once
 * so they have started before a label exists. The first test loads a table of its own from a root
 * under the host's data path; the second uses the regular one. Results of a pick or a styling call
 * are checked straight after it returns, with no step between.
 */
#include "core/EventDispatcher.h"
#include "core/LocalizationManager.h"
#include "core/LocalizedText.h"
#include "core/PopupSettingLaguage.h"
#include "core/UILocalization.h"

#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/io/Resources.h"
#include "engine/io/SettingsStore.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>

using Localization::LocalizationManager;

namespace {

struct LocalizationUiTest : ::testing::Test {
    engine::testing::TestHost host;
    LocalizationUiTest() {
        engine::SceneManager::Register("LocalizationUiScene", [] {});
        host.LoadScene("LocalizationUiScene");
        engine::SettingsStore::SetInt("Language", 0);
        LocalizationManager::Instance();
        UILocalization::Instance();
        host.Step();
    }
    // The object's name doubles as the lookup key: relabelling finds the row for btn_yes through
    // the GameObject's name. Pass tagged as false to keep a label out of that pass.
    engine::Text* Label(const std::string& name, const std::string& text, bool tagged = true) {
        engine::GameObject* object = engine::GameObject::Create(name);
        if (tagged)
            object->setTag("Localize");
        return object->AddComponent<engine::Text>(text);
    }
};

TEST_F(LocalizationUiTest, StylesFollowTheRowAndLeaveWhatTheRowDoesNotSet) {
    // An empty field differs from a bad one. Empty font, style and spacing fall back to Default,
    // Normal and 1, while an unknown name, an unparsable number or a value of zero or less leaves
    // the label as it was. Size has no fallback, so an empty size keeps 20.
    struct Case {
        const char *font, *style, *size, *spacing;
        const char* expectFont;
        engine::FontStyle expectStyle;
        int expectSize;
        float expectSpacing;
    };
    // The label starts as Mono, italic, 20 points, spacing 2.
    const Case cases[] = {
        {"", "", "", "", "Default", engine::FontStyle::Normal, 20, 1.0f},
        {"Teko-Light", "Bold", "44", "1.5", "Default", engine::FontStyle::Bold, 44, 1.5f},
        {"Title", "BoldAndItalic", "0", "0", "Title", engine::FontStyle::BoldAndItalic, 20, 2.0f},
        {"Unknown", "Fancy", "-5", "-1", "Mono", engine::FontStyle::Italic, 20, 2.0f},
        {"Mono", "Normal", "big", "wide", "Mono", engine::FontStyle::Normal, 20, 2.0f},
    };
    nlohmann::json items = nlohmann::json::array();
    for (size_t i = 0; i < std::size(cases); ++i)
        items.push_back({{"key", "styled" + std::to_string(i)},
                         {"value", "x"},
                         {"Font", cases[i].font},
                         {"FontStyle", cases[i].style},
                         {"FontSize", cases[i].size},
                         {"LineSpacing", cases[i].spacing}});
    // The resource root is shared state, so it is put back right after the load; the lookups below
    // work from rows already loaded.
    const std::filesystem::path oldRoot = engine::Resources::Root();
    const std::filesystem::path root = host.dataPath() / "assets";
    std::filesystem::create_directories(root / "Data/Localization");
    // The stream is a temporary that closes at the end of this statement, so the file is complete
    // before the load reads it.
    std::ofstream(root / "Data/Localization/English.json") << nlohmann::json{{"items", items}}.dump();
    engine::Resources::SetRoot(root);
    LocalizationManager::Instance()->LoadLocalizedText("English");
    engine::Resources::SetRoot(oldRoot);

    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        engine::Text* text = Label("styled", "before", false);
        // These values differ from the fallbacks, so a field left alone can be told from one that
        // was reset.
        text->font = "Mono";
        text->fontStyle = engine::FontStyle::Italic;
        text->fontSize = 20;
        text->lineSpacing = 2;
        UILocalization::Instance()->SetStyleText("styled" + std::to_string(i), text);
        EXPECT_EQ(text->font, c.expectFont) << c.font;
        EXPECT_EQ(text->fontStyle, c.expectStyle) << c.style;
        EXPECT_EQ(text->fontSize, c.expectSize) << c.size;
        EXPECT_FLOAT_EQ(text->lineSpacing, c.expectSpacing) << c.spacing;
        EXPECT_EQ(text->text(), "before") << "styling leaves the text to the caller";
    }

    engine::Text* untouched = Label("other", "before", false);
    untouched->fontSize = 20;
    // A missing key gives an empty string and no styling, unlike a row whose fields are empty.
    EXPECT_EQ(UILocalization::Instance()->GetLocalizedValue("no_such_key", untouched), "");
    EXPECT_EQ(untouched->fontSize, 20);
}

TEST_F(LocalizationUiTest, PickingALanguageRelabelsLiveTextsAndPostsTheChange) {
    engine::Text* yes = Label("btn_yes", "editor text");
    engine::Text* hidden = Label("btn_no", "editor text");
    hidden->gameObject()->SetActive(false);
    engine::Text* notAKey = Label("Score", "12,345");
    engine::Text* untagged = Label("btn_ok", "editor text", false);
    // This text carries no tag; the component fills it from its key and the two replace values.
    auto* follower = engine::GameObject::Create("wave")->AddComponent<Localization::LocalizedText>();
    engine::Text* followed = follower->gameObject()->AddComponent<engine::Text>("editor text");
    follower->key = "lbl_pause_current_level_wave";
    follower->replaceValue = "7";
    follower->replaceValue2 = "3";

    int changes = 0;
    EventDispatcher::Instance()->RegisterListener(EventID::CHANGE_LANG,
                                                  {this, "count", [&](const std::any& param) {
                                                       ++changes;
                                                       EXPECT_FALSE(param.has_value());
                                                   }});
    auto* popup = engine::GameObject::Create("PopupSettingLaguage")->AddComponent<PopupSettingLaguage>();
    for (int i = 0; i < 12; ++i)
        popup->listToggle.emplace_back(engine::GameObject::Create("Toggle")->AddComponent<engine::Toggle>());
    // The toggles must be in the list before these steps, during which the popup loads its content
    // and turns on the toggle of the stored language.
    host.Step(2);
    EXPECT_EQ(followed->text(), "Level 7 - Wave 3");
    ASSERT_TRUE(popup->isContentloaded);
    EXPECT_EQ(popup->curId, 0);
    EXPECT_TRUE(popup->listToggle[0]->isOn());
    EXPECT_FALSE(popup->listToggle[1]->isOn());

    popup->listToggle[0]->setIsOn(false); // a tap on the chosen language
    EXPECT_TRUE(popup->listToggle[0]->isOn());
    EXPECT_EQ(changes, 0) << "the chosen language again neither reloads nor posts";
    EXPECT_EQ(yes->text(), "editor text");

    // The whole chain runs inside this call: the setting is stored, the texts are relabelled, the
    // event is posted and the other toggle goes off.
    popup->listToggle[1]->setIsOn(true);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(engine::SettingsStore::GetInt("Language"), 1);
    EXPECT_EQ(yes->text(), "Có");
    EXPECT_EQ(hidden->text(), "Không") << "inactive texts are relabelled too";
    EXPECT_EQ(notAKey->text(), "12,345");
    EXPECT_EQ(untagged->text(), "editor text");
    EXPECT_EQ(followed->text(), "Màn 7 - Đợt 3");
    EXPECT_FALSE(popup->listToggle[0]->isOn());
    EXPECT_TRUE(popup->listToggle[1]->isOn());
    EXPECT_EQ(popup->curId, 1);
}

} // namespace
