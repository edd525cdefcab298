/*
 * Runs the developer tools through the real start-up and checks both that they stay hidden without
 * the developer setting and what they do with it. The setting has to be stored before the start
 * scene loads. With it, the start-up stops at a configuration panel, whose text fields edit the
 * player's save, until Load is pressed; a level then also shows its own panel for changing the
 * ship's level. The start-up raises a static testing flag that outlives the scene, so both
 * fixtures lower it when a test ends.
 */
#include "ui/home_fixture.h"

#include "app/StartingScene.h"
#include "core/Static.h"
#include "devtools/ConfigTestPanel.h"
#include "devtools/TestCode.h"
#include "devtools/TestController.h"
#include "devtools/TestLayer.h"
#include "devtools/TestPanel.h"
#include "shell/ButtonPressed.h"

#include "engine/gui/Button.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Text.h"
#include "engine/gui/Toggle.h"
#include "engine/io/SettingsStore.h"

using namespace engine;

namespace {
// The start-up with the developer setting as given, up to the configuration panel (when it shows).
struct DevFixture : HomeFixture {
    // The setting is written before the start scene is loaded, because the start-up decides there
    // whether to stop at the panel. With false nothing is written, so the run relies on the
    // setting being absent.
    void Start(bool developer) {
        if (developer)
            SettingsStore::SetInt(StartingScene::kDeveloperSetting, 1);
        RegisterGameScenes();
        host.LoadScene(CoreScenes::kStartScene);
    }
    // The flag is static and would otherwise stay raised for the next test in the same process,
    // where the test without the setting expects it lowered.
    ~DevFixture() override { Static::inTesting = false; }
    static ConfigTestPanel* Panel() { return FindObjectOfType<ConfigTestPanel>(true); }
};
} // namespace

TEST_F(DevFixture, WithoutTheDeveloperSettingNoPanelEverShows) {
    Start(false);
    bool shown = false;
    host.StepUntil(
        [&] {
            // The result is gathered over every frame, so a panel that appeared for a moment and
            // closed again is still caught. Looking once at the end would miss it.
            shown |= Active("ConfigTestPanel");
            return ActiveScene() == "SceneInGame";
        },
        20);
    EXPECT_EQ(ActiveScene(), "SceneInGame");
    EXPECT_FALSE(shown);
    EXPECT_FALSE(Static::inTesting);
}

TEST_F(DevFixture, TheConfigurationPanelHoldsTheStartUpAndAppliesItsFields) {
    Start(true);
    ASSERT_TRUE(host.StepUntil([] { return Active("ConfigTestPanel"); }, 20));
    EXPECT_TRUE(Static::inTesting);
    // Nothing is pressed during these two seconds, so a start-up that went on by itself would have
    // left the scene.
    host.StepSeconds(2);
    EXPECT_EQ(ActiveScene(), CoreScenes::kStartScene) << "the start-up waits for the panel";
    ConfigTestPanel& panel = *Panel();
    DataKeeper& keeper = Keeper();

    // One entry typed into one field. The pointer to member names the field, so a single loop can
    // drive them all, and the check runs after the panel's Apply. An accepted text is removed from
    // its field; a refused one stays there.
    struct Case {
        const char* name;
        Ref<InputField> ConfigTestPanel::*field;
        const char* text;
        std::function<void()> check;
        bool applied; // emptied
    };
    int goldBefore = keeper.Gold();
    // The cases share one save and run in this order, so each starts from what the last one left.
    // Gold goes to 5000, down to 300, then to 0 for -50; the word after it is refused, so 0
    // remains. The entries set an amount rather than add to it.
    const Case cases[] = {
        {"gold 5000 above the current gold", &ConfigTestPanel::goldIF, "5000",
         [&] { EXPECT_EQ(keeper.Gold(), 5000); }, true},
        {"gold 300 below it", &ConfigTestPanel::goldIF, "300", [&] { EXPECT_EQ(keeper.Gold(), 300); }, true},
        {"gold below 0 counts as 0", &ConfigTestPanel::goldIF, "-50", [&] { EXPECT_EQ(keeper.Gold(), 0); },
         true},
        {"gold that is no number", &ConfigTestPanel::goldIF, "lots", [&] { EXPECT_EQ(keeper.Gold(), 0); },
         false},
        {"crystals", &ConfigTestPanel::crystalIF, "77", [&] { EXPECT_EQ(keeper.Crystal(), 77); }, true},
        {"ships 0,3,9", &ConfigTestPanel::shipUnlockIF, "0,3,9",
         [&] {
             // Ships 0 and 3 are granted, while 9 is skipped without spoiling the rest of the
             // list. A word in the list is different: the next case refuses the whole entry, so
             // even its valid ship 1 stays locked.
             EXPECT_TRUE(keeper.GetShipInfo(0));
             EXPECT_TRUE(keeper.GetShipInfo(3));
             EXPECT_EQ(keeper.GetShipCount(), 2) << "9 is skipped";
         },
         true},
        {"a ship list with a word in it", &ConfigTestPanel::shipUnlockIF, "1,two",
         [&] { EXPECT_FALSE(keeper.GetShipInfo(1)); }, false},
        {"pilot cards", &ConfigTestPanel::pilotCardIF, "12",
         [&] { EXPECT_EQ(keeper.TrainingCardAmount(), 12); }, true},
        {"pieces", &ConfigTestPanel::allPieceIF, "40",
         [&] {
             // The single entry does not reach every kind of piece: the last one checked here
             // stays at 0 while the others get 40.
             EXPECT_EQ(keeper.GetItemQuantity("VALIANT_PIECES"), 40);
             EXPECT_EQ(keeper.GetItemQuantity("CRYO_PIECES"), 40);
             EXPECT_EQ(keeper.GetItemQuantity("CORSAIR_PIECES"), 0);
         },
         true},
        {"pieces below 0", &ConfigTestPanel::allPieceIF, "-3",
         [&] { EXPECT_EQ(keeper.GetItemQuantity("SPITFIRE_PIECES"), 0); }, true},
    };
    (void)goldBefore;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InputField* field = (panel.*c.field).get();
        field->setText(c.text);
        panel.ApplyButton();
        c.check();
        EXPECT_EQ(field->text().empty(), c.applied);
        // A refused text is still in its field at this point. Emptying it keeps it from being
        // applied again along with the next case's entry.
        field->setText("");
    }

    // The level entry: 120 is rewritten to 96 as it is typed, and applied as the campaign's progress.
    panel.levelUnlockIF->setText("120");
    // The limit is applied while the text is being set, before Apply, so the field already shows
    // the value that will be used.
    EXPECT_EQ(panel.levelUnlockIF->text(), "96");
    panel.ApplyButton();
    // Level 96 counts as played, and the highest level open to the player is the one after it, 97.
    EXPECT_EQ(keeper.LastPlayedLevel(), 96);
    EXPECT_EQ(keeper.GetMaxLevel(), 97);
    EXPECT_EQ(keeper.GetCurrentLevelUnlockProgression(), 96);

    // Load lets the start-up go on to the home screen, where what those levels unlock is open.
    ASSERT_TRUE(Tap("btnLoad"));
    EXPECT_FALSE(Active("ConfigTestPanel"));
    // Both conditions are needed: the scene can be the active one before its navigator exists, and
    // the loop below uses the navigator.
    ASSERT_TRUE(
        host.StepUntil([] { return ActiveScene() == "HomeScene" && UINavigatorController::Instance(); }, 10));
    host.Step(2);
    // Progress of 96 is far beyond the levels that unlock the tabs, so none may still be marked as
    // locked.
    for (const auto& tab : UINavigatorController::Instance()->listTabs)
        EXPECT_FALSE(tab->GetComponent<ButtonPressed>()->notActive) << tab->gameObject()->name();
}

TEST_F(HomeFixture, TheOtherDeveloperToolsOpenWhatExistsAndSkipTheRest) {
    BootHome();
    // The layer tester is not part of the home scene, so it is put on an object of its own. It
    // returns the names of the layers it managed to open, in order, and the comparison covers the
    // full list.
    auto* layers = GameObject::Create("TestLayer")->AddComponent<TestLayer>();
    EXPECT_EQ(layers->testLayer(), (std::vector<std::string>{"UIShopController", "UIUpgradeController",
                                                             "UIHomeController", "GachaController"}));
    EXPECT_EQ(TestCode::TestRegex(), "19924000099");
}

namespace {
// Goes on past the configuration panel into a real level, where the second developer panel lives.
// The testing flag is lowered again afterwards for the same reason as in the fixture above.
struct LevelDev : HomeFixture {
    // The first level of a new player, up to the moment its ship has flown in.
    void OpenLevel(bool developer) {
        if (developer)
            SettingsStore::SetInt(StartingScene::kDeveloperSetting, 1);
        RegisterGameScenes();
        host.LoadScene(CoreScenes::kStartScene);
        // With the setting on, the start-up waits at the configuration panel, so Load has to be
        // pressed or the level would not be reached.
        if (developer) {
            ASSERT_TRUE(host.StepUntil([] { return Active("ConfigTestPanel"); }, 20));
            ASSERT_TRUE(Tap("btnLoad"));
        }
        ASSERT_TRUE(host.StepUntil([] { return TestController::Instance() != nullptr; }, 20));
        // The controller exists as soon as the level is loaded, but the panel appears when play
        // starts, so the ship is given six seconds to arrive.
        host.StepSeconds(6);
    }
    ~LevelDev() override { Static::inTesting = false; }
};
} // namespace

TEST_F(LevelDev, WithoutTheDeveloperSwitchTheLevelPanelNeverShows) {
    OpenLevel(false);
    // The controller is present in a normal run too; it is its panel that must stay hidden. The
    // check looks at the hierarchy, so a hidden parent counts as hidden.
    EXPECT_FALSE(TestController::Instance()->testPanel->gameObject()->activeInHierarchy());
}

TEST_F(LevelDev, TheLevelPanelShowsWhenTheLevelStartsAndKeepsTheShipLevelWithinItsBounds) {
    OpenLevel(true);
    // Two members share one name: the controller's testPanel is this component, and the
    // component's own testPanel is the body that its toggle opens.
    TestPanel& panel = *TestController::Instance()->testPanel;
    ASSERT_TRUE(panel.gameObject()->activeInHierarchy());
    EXPECT_FALSE(panel.testPanel->activeSelf()) << "the body waits for its toggle";
    EXPECT_TRUE(panel.immortalToggle->isOn());
    EXPECT_EQ(panel.shipLevel, 1);
    EXPECT_EQ(panel.levelText->text(), "Ship Level 1");
    panel.LevelDown();
    EXPECT_EQ(panel.shipLevel, 1) << "not below 1";
    // From level 1, 59 presses reach 60 and the other 11 must change nothing.
    for (int i = 0; i < 70; ++i)
        panel.LevelUp();
    EXPECT_EQ(panel.shipLevel, 60) << "not above 60";
    EXPECT_EQ(panel.levelText->text(), "Ship Level 60");
    // One press down from the top gives 59 at once, so the presses beyond the bound were not
    // stored up.
    panel.LevelDown();
    EXPECT_EQ(panel.shipLevel, 59);
}
