/*
 * Checks the services that reach outside the game by what they leave behind: pages the browser was
 * asked to open, log lines, stored settings and the flags in Static. The store address comes from
 * the settings, so the rating and the update prompt can open a page once a test has stored one.
 * Browser::opened keeps growing, which is why the tests compare its size before and after a tap.
 * Tests that need the home screen use the fixture; the others build a bare host.
 */
#include "ui/home_fixture.h"

#include "core/Static.h"
#include "core/ui/ToastMessageController.h"
#include "online/cloudsave/PopupConfirmSaveFb.h"
#include "online/platform/FirebaseManager.h"
#include "online/platform/NotificationManager.h"
#include "online/platform/PackageUtils.h"
#include "online/platform/RatingController.h"
#include "online/platform/StorePage.h"
#include "online/platform/UpdateVersionController.h"
#include "shell/LayerManager.h"
#include "support/RegistryScene.h"
#include "support/ScreenshotImage.h"

#include "engine/io/Browser.h"
#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/services/LocalNotifications.h"

#include <cstdlib>
#include <filesystem>

using testsupport::Rgb;
using testsupport::ScreenshotImage;

namespace {
constexpr const char* kStore = "https://store.example.test/";

struct AppServices : HomeFixture {
    void SetUp() override {
        BootHome([](DataKeeper& keeper) { keeper.SetCurrentLevelUnlock(Static::maxLevel); });
        // A five-star rating can open the store page only with an address in the settings.
        engine::SettingsStore::SetString(StorePage::kStoreKey, kStore);
    }
    // Both flags are static and would carry over into the next test, where a box could seem
    // granted or the developer key accepted.
    void TearDown() override {
        Static::isFreeClassicSupplyBoxFromNoti = false;
        Static::inTesting = false;
    }
    // The layer's template is registered before the layer is created from it. The result can be
    // null, so callers check it before use; the three frames let the popup settle before its
    // panels are read.
    RatingController* OpenRating() {
        LayerManager::instance()->AddLayerTemplate<RatingController>(RatingController::kTemplate);
        RatingController* rating = LayerManager::CreateLayer<RatingController>();
        if (rating)
            rating->Show(LAYER_TYPE::POPUP);
        host.Step(3);
        return rating;
    }
    // The first child of each star is its lit image, so the active ones add up to the rating on
    // display.
    int LitStars(RatingController* rating) {
        int lit = 0;
        for (int i = 0; i < rating->listSelectRate->childCount(); ++i)
            lit += rating->listSelectRate->GetChild(i)->GetChild(0)->gameObject()->activeSelf();
        return lit;
    }
    // Child 0 holds the stars and child 1 the thanks.
    static bool PanelShown(RatingController* rating, int child) {
        return rating->transform()->GetChild(child)->gameObject()->activeSelf();
    }
};
} // namespace

TEST_F(AppServices, OneRatingPerShowingAndFiveStarsAskForTheStorePage) {
    struct Case {
        int stars;
        bool store;
    };
    // Four stars is the highest rating that must not open the store.
    for (Case c : {Case{4, false}, Case{5, true}}) {
        SCOPED_TRACE(c.stars);
        // Pages opened by the earlier case are still in the list, so what counts is the growth.
        size_t opened = engine::Browser::opened().size();
        RatingController* rating = OpenRating();
        ASSERT_NE(rating, nullptr);
        EXPECT_EQ(LitStars(rating), 0);
        EXPECT_TRUE(PanelShown(rating, 0));
        EXPECT_FALSE(PanelShown(rating, 1));
        ASSERT_TRUE(Tap("Star" + std::to_string(c.stars)));
        EXPECT_EQ(LitStars(rating), c.stars);
        EXPECT_EQ(engine::Browser::opened().size(), opened + (c.store ? 1 : 0)) << "at once";
        // A lower star on purpose: if the second tap were accepted, the lit stars would drop to
        // one.
        ASSERT_TRUE(Tap("Star1")) << "a second choice";
        EXPECT_EQ(LitStars(rating), c.stars) << "changes nothing";
        // Just past the half second after which the panels change places.
        host.StepSeconds(0.6);
        EXPECT_FALSE(PanelShown(rating, 0));
        EXPECT_TRUE(PanelShown(rating, 1)) << "the thanks after half a second";
        // Neither the second tap nor the thanks may open another page.
        EXPECT_EQ(engine::Browser::opened().size(), opened + (c.store ? 1 : 0));
        if (c.store) {
            // kStore already ends in a slash, so the path follows without one.
            EXPECT_EQ(engine::Browser::opened().back(),
                      std::string(kStore) + "store/apps/details?id=com.starlane.game");
        }
        // The next case needs a new popup with no stars lit, because this one has already taken
        // its rating.
        LayerManager::instance()->RemoveLayer<RatingController>();
        host.Step(3);
    }
}

TEST_F(AppServices, TheStorePageNeedsAnHttpsAddress) {
    struct Case {
        const char* setting;
        bool opens;
    };
    // The scheme decides: the same host is refused with http and accepted with https, and a
    // missing slash at the end does no harm.
    for (Case c : {Case{"", false}, Case{"http://store.example.test/", false}, Case{"ftp://x/", false},
                   Case{"https://store.example.test", true}}) {
        engine::SettingsStore::SetString(StorePage::kStoreKey, c.setting);
        EXPECT_EQ(StorePage::Address().has_value(), c.opens) << c.setting;
    }
}

TEST_F(AppServices, TheFreeBoxMessageCountsFromHalfPastFourToHalfPastFive) {
    int64_t midnight = Static::LocalMidnightInSecond();
    // Seconds counted from local midnight, for example 16:30 as 16 * 3600 + 30 * 60 = 59400. The
    // time is passed in with the message, so the result does not depend on when the test runs.
    auto at = [midnight](int h, int m) { return midnight + h * 3600 + m * 60; };
    struct Case {
        const char* key;
        int64_t when;
        bool developer;
        bool granted;
    };
    // Both ends of the window belong to it: 16:30 and 17:30 grant the box, a minute outside either
    // does not. The test key ignores the hour but needs the developer flag, and that flag does not
    // make an unknown key work.
    const Case cases[] = {
        {"free_1_classic_supply_box", at(16, 29), false, false},
        {"free_1_classic_supply_box", at(16, 30), false, true},
        {"free_1_classic_supply_box", at(17, 30), false, true},
        {"free_1_classic_supply_box", at(17, 31), false, false},
        {"test_add_supply_box", at(3, 0), false, false},
        {"test_add_supply_box", at(3, 0), true, true},
        {"", at(16, 45), true, false},
        {"something_else", at(16, 45), true, false},
    };
    for (const Case& c : cases) {
        // A message that grants nothing need not clear the flag, so a grant from the case before
        // would be taken for this one's.
        Static::isFreeClassicSupplyBoxFromNoti = false;
        Static::inTesting = c.developer;
        NotificationManager::HandleMessageFCM(c.key, "", c.when);
        EXPECT_EQ(Static::isFreeClassicSupplyBoxFromNoti, c.granted)
            << c.key << " at " << (c.when - midnight) / 60 << " min, developer " << c.developer;
    }
}

TEST(AppServicesDesktop, StandInsAnswerOnTheirNoServicePath) {
    engine::testing::TestHost host;
    std::vector<std::string> logged;
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view line) {
        // The prefix puts the level into the text, so one search can ask for a message and its
        // being an error.
        logged.push_back((level == engine::LogLevel::Error ? "E " : "I ") + std::string(line));
    });
    testsupport::RegistryInEmptyScene(host);
    auto* notifications =
        engine::GameObject::Create("NotificationManager")->AddComponent<NotificationManager>();
    engine::GameObject::Create("FirebaseManager")->AddComponent<FirebaseManager>();
    // The services start within these frames, which is where the failed dependency check gets
    // logged.
    host.Step(3);
    EXPECT_FALSE(notifications->IsLocalNotificaionPermittedLocalNotification());
    notifications->RegisterLocalNotification(60, "Your box is ready", "Starlane");
    EXPECT_FALSE(PackageUtils::CheckInstalled("com.example.other"));
    // The sink refers to a local vector that is destroyed before the host. The checks up to here
    // do not end the test when they fail, so this line is reached in any case.
    engine::Log::SetSink({});
    auto has = [&](std::string_view text) {
        return std::any_of(logged.begin(), logged.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    };
    EXPECT_TRUE(has("E Could not resolve all app platform dependencies: UnavailableOther"));
    EXPECT_TRUE(has("not shown on the desktop: \"Starlane\""));
}

TEST_F(AppServices, TheBindPopupClosesQuietlyWhenTheDesktopLoginIsCancelled) {
    PopupConfirmSaveFb* popup = PopupConfirmSaveFb::GetInstance();
    ASSERT_NE(popup, nullptr);
    popup->Show(LAYER_TYPE::POPUP);
    // Gives the popup time to open before its button is tapped.
    host.StepSeconds(0.5);
    ASSERT_TRUE(Tap("btnBind"));
    // The popup has to close by itself within a second; the test sends no further tap.
    EXPECT_TRUE(host.StepUntil([&] { return !popup->gameObject()->activeSelf(); }, 1));
    EXPECT_EQ(engine::SettingsStore::GetString("fbid"), "");
    EXPECT_EQ(engine::FindObjectOfType<ToastMessageController>(), nullptr) << "no toast";
}

TEST(UpdatePrompt, UpdateOpensTheStorePageAndCloseRunsTheAction) {
    engine::testing::TestHost host;
    testsupport::RegistryInEmptyScene(host);
    auto* prompt = engine::GameObject::Create("UpdatePrompt")->AddComponent<UpdateVersionController>();
    int closed = 0;
    prompt->Show([&] { ++closed; });
    EXPECT_TRUE(prompt->gameObject()->activeSelf());
    size_t opened = engine::Browser::opened().size();
    // Tried first without an address, then with one, so the same button shows both results.
    prompt->UpdateButton();
    EXPECT_EQ(engine::Browser::opened().size(), opened) << "no store address: nothing opens";
    engine::SettingsStore::SetString(StorePage::kStoreKey, kStore);
    prompt->UpdateButton();
    // One page for two taps, as the first added nothing.
    EXPECT_EQ(engine::Browser::opened().size(), opened + 1);
    EXPECT_TRUE(prompt->gameObject()->activeSelf()) << "the prompt stays open";
    prompt->CloseButton();
    EXPECT_FALSE(prompt->gameObject()->activeSelf());
    // Also shows that neither tap on the update button ran the close action.
    EXPECT_EQ(closed, 1);
}
