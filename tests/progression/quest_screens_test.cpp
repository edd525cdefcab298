/*
 * Plays the quest tab in the home scene as a player would: quests are finished in the store, the
 * tab is opened, buttons in its rows are tapped, and gold, save file and row order are checked
 * afterwards. The store owns the quests and the rows only show them, so a change made behind the
 * tab's back needs UpdateUI or a fresh opening to appear. Claims pay only when their effect has
 * run, which is why the tests step time between tap and check. Adverts come from a fake network
 * whose videos each test switches on and off.
 */
#include "ui/home_fixture.h"

#include "core/LocalizationManager.h"
#include "core/Static.h"
#include "data/content/SaveLoad.h"
#include "online/platform/AdsManager.h"
#include "progression/dailygift/PopupDailyGift.h"
#include "progression/quests/IQuestMNG.h"
#include "progression/quests/ItemQuest.h"
#include "progression/quests/PopupQuestProgress.h"
#include "progression/quests/QuestKeeper.h"
#include "shell/LayerManager.h"
#include "support/FakeAdvertNetwork.h"

#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/loop/WallClock.h"

#include <algorithm>
#include <cmath>
#include <vector>

using engine::GameObject;

namespace {
QuestKeeper& QuestScreensStore() {
    return *GameData::Instance()->questKeeper;
}

// The row of the quest with that condition, shown or hidden.
ItemQuest* Row(const std::string& condition) {
    // The tab must be open, since its instance is followed unchecked. Empty rows and rows without
    // a quest are skipped; null means that no row shows the condition.
    IQuestMNG* tab = IQuestMNG::Instance();
    for (auto* rows : {&tab->listItemDailyQuest, &tab->listItemWeeklyQuest})
        for (auto& row : *rows)
            if (row && row->Quest() && row->Quest()->strCondition == condition)
                return row.get();
    return nullptr;
}

// The conditions of a page's rows in their order on screen.
std::vector<std::string> Order(const std::string& container) {
    std::vector<std::string> out;
    // Reads the order of the scene children and not that of the row lists, because sorting shows
    // on screen only there. Children that are not quest rows are passed over.
    engine::Transform* list = GameObject::Find(container)->transform();
    for (int i = 0; i < list->childCount(); ++i)
        if (auto* row = list->GetChild(i)->gameObject()->GetComponent<ItemQuest>())
            out.push_back(row->Quest()->strCondition);
    return out;
}

// Finishes the current rung whatever its target is, so it can be used again after a claim has
// moved the quest on.
void Finish(const std::string& condition) {
    IQuest* quest = QuestScreensStore().GetQuest(condition);
    quest->curProgress = quest->sumValQuest;
    quest->CheckStatus();
}
} // namespace

struct QuestScreens : HomeFixture {
    void SetUp() override {
        BootHome([](DataKeeper& keeper) { keeper.SetCurrentLevelUnlock(Static::maxLevel); });
        // The fake network is installed before the manager is asked for, and starts with no video
        // to offer. A watched video lasts 0.1 s, so short steps are enough to finish one.
        adverts = &FakeAdvertNetwork::Install();
        adverts->videoFill = false;
        adverts->watchSeconds = 0.1;
        FakeAdvertNetwork::Manager();
    }
    // Runs even when an assertion ends a test early, so a stopped clock cannot leak into the next
    // test.
    void TearDown() override { engine::WallClock::SetOverride(std::nullopt); }
    FakeAdvertNetwork* adverts = nullptr;

    // The steps give the tab time to build its rows. Calling this again after leaving the tab
    // makes it choose its page and sort its rows anew.
    void OpenQuests() {
        UINavigatorController::Instance()->SwitchTab(TAB_TYPE::TAB_QUEST);
        host.Step(3);
        ASSERT_NE(IQuestMNG::Instance(), nullptr);
    }
    void TapObject(GameObject* go) {
        auto* rect = dynamic_cast<engine::RectTransform*>(go->transform());
        ASSERT_NE(rect, nullptr);
        host.Tap(rect->screenRect().center());
        host.Step(1);
    }
    // Button names repeat from row to row, so the search stays below the given row. A missing
    // button fails the test by name instead of tapping something else.
    void TapIn(ItemQuest* row, const std::string& button) {
        ASSERT_NE(row, nullptr);
        for (auto* b : row->gameObject()->GetComponentsInChildren<engine::Button>())
            if (b->gameObject()->name() == button)
                return TapObject(b->gameObject());
        FAIL() << "no " << button;
    }
};

TEST_F(QuestScreens, TheTabOpensOnTheAchievementsOnlyForAnUnseenFinishedOne) {
    OpenQuests();
    EXPECT_EQ(IQuestMNG::Instance()->curTab, QUEST_TAB::TAB_DAILY);
    EXPECT_TRUE(Active("g_dailyQuest"));
    EXPECT_FALSE(Active("g_weekQuest"));
    // The starting page is chosen when the tab opens, so the tab has to be left before the
    // achievement is finished and then opened again.
    UINavigatorController::Instance()->SwitchTab(TAB_TYPE::TAB_PLAY);
    host.Step(2);
    Finish("ANY_ENEMY_ACHIEVEMENTS");
    OpenQuests();
    EXPECT_EQ(IQuestMNG::Instance()->curTab, QUEST_TAB::TAB_WEEKLY);
    EXPECT_TRUE(Active("g_weekQuest"));
    // Opening on the page marks the achievement as seen, so it no longer counts as unseen the next
    // time.
    EXPECT_TRUE(QuestScreensStore().GetQuest("ANY_ENEMY_ACHIEVEMENTS")->questFinishViewed);
}

TEST_F(QuestScreens, AClaimGrantsAfterItsEffectAndWritesTheQuestFile) {
    Finish("ANY_ENEMY");
    IQuest* quest = QuestScreensStore().GetQuest("ANY_ENEMY");
    int reward = static_cast<int>(quest->sumReward);
    // The target of the second rung in the game's own config, which the claim has to move the
    // quest to.
    float nextTarget = 200;
    OpenQuests();
    EXPECT_EQ(Order("listViewDailyQuest").front(), "ANY_ENEMY") << "a claimable row comes first";
    // Read after opening and right before the tap, so that nothing but the claim can account for
    // the difference.
    int gold = Keeper().Gold();
    TapIn(Row("ANY_ENEMY"), "btnClaim");
    // The two half-second steps bracket the payment: nothing yet at 0.5 s, all of it by 1 s.
    host.StepSeconds(0.5);
    EXPECT_EQ(Keeper().Gold(), gold) << "not before the effect has run";
    host.StepSeconds(0.5);
    EXPECT_EQ(Keeper().Gold(), gold + reward);
    EXPECT_EQ(quest->sumValQuest, nextTarget);
    EXPECT_FALSE(quest->isFinish);
    EXPECT_EQ(Keeper().GetFinishQuestCount("KILLER", "ANY_ENEMY"), 1);
    EXPECT_EQ(SaveLoad::LoadText(Static::strPathSavedData(), QuestKeeper::kFileName),
              QuestScreensStore().GetQuestJson());
}

// A claimed reward flies to what it raises: gold to the gold counter, crystals to the crystal counter,
// anything else to the upgrade tab; the icons leave after 0.6 s, arrive by 1.1 s (1.3 s for the slower
// other rewards) and the effect is gone by 1.7 s. The gold claim is caught in flight on screen.
TEST_F(QuestScreens, AClaimedRewardFliesToItsCounter) {
    struct Case {
        ITEM_NAME reward;
        const char* effect;
        const char* target;
        double arrived; // seconds after the claim
    };
    const Case cases[] = {{ITEM_NAME::GOLD_SMALL_AMOUNT, "FxClaimGold(Clone)", "icon_gold", 1.1},
                          {ITEM_NAME::CRYSTAL_SMALL_AMOUNT, "FxClaimCrystal(Clone)", "icon_ruby", 1.1},
                          {ITEM_NAME::GOLD_BOOST, "FxClaimMisc(Clone)", "pos_fx_quest_to_upgrade", 1.3}};
    OpenQuests();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Finish("ANY_ENEMY");
        // The same quest serves all three cases with its reward kind swapped. UpdateUI has to
        // follow, so that the row takes up the new reward before it is claimed.
        QuestScreensStore().GetQuest("ANY_ENEMY")->reward = c.reward;
        IQuestMNG::Instance()->UpdateUI();
        host.Step(2);
        TapIn(Row("ANY_ENEMY"), "btnClaim");
        // Held as a Ref, so it turns false once the effect is destroyed; a raw pointer could not
        // be asked that at the end.
        engine::Ref<GameObject> effect = GameObject::Find(c.effect);
        ASSERT_TRUE(effect);
        GameObject* target = GameObject::Find(c.target);
        ASSERT_TRUE(target) << "nothing on screen to fly to";
        engine::Transform* icon = effect->transform()->GetChild(0);
        // Start and target are noted before time moves, in world space for the arrival check and
        // in screen space for the picture.
        const engine::Vector3 start = icon->position(), to = target->transform()->position();
        const engine::Vector2 from = static_cast<engine::RectTransform*>(icon)->screenRect().center();
        const engine::Vector2 counter =
            static_cast<engine::RectTransform*>(target->transform())->screenRect().center();
        // The steps add up to the time since the claim: 0.55 is just before departure, 0.3 more
        // gives 0.85 in mid-flight, then on to 1.1 or 1.3 for the arrival, and to 1.7 for the end.
        host.StepSeconds(0.55);
        EXPECT_EQ(icon->position(), start) << "it waits where it was claimed";
        host.StepSeconds(0.3);
        if (c.reward == ITEM_NAME::GOLD_SMALL_AMOUNT) {
            // Drawing is turned on only for the gold case, the one case that looks at pixels.
            host.EnableDrawing();
            auto file = host.dataPath() / "quest_claim_in_flight.png";
            ASSERT_TRUE(host.Screenshot(file));
            testsupport::ScreenshotImage shot(file);
            // The box spans from the claimed icon to the counter with 40 taken off at the top and
            // at the bottom, so the coins drawn in the row and at the counter do not count as
            // coins in flight.
            engine::Rect between{std::min(from.x, counter.x), std::min(from.y, counter.y) + 40,
                                 std::abs(from.x - counter.x), std::abs(from.y - counter.y) - 80};
            EXPECT_GT(shot.Count(between, {0xff, 0xd5, 0x4f}), 200) << "gold coins between row and counter";
        }
        host.StepSeconds(c.arrived - 0.85);
        // All icons are checked, not just the first one followed above, since they may travel
        // apart.
        for (engine::Transform* each : effect->transform()->children())
            EXPECT_LT((each->position() - to).magnitude(), 1) << "arrived at " << c.target;
        host.StepSeconds(1.7 - c.arrived);
        EXPECT_FALSE(effect) << "gone";
    }
}

TEST_F(QuestScreens, LeavingWithinTheEffectGrantsNothing) {
    Finish("ANY_ENEMY");
    OpenQuests();
    int gold = Keeper().Gold();
    TapIn(Row("ANY_ENEMY"), "btnClaim");
    // Short of the moment of payment, so the tab is left while the reward is still pending.
    host.StepSeconds(0.3);
    UINavigatorController::Instance()->SwitchTab(TAB_TYPE::TAB_PLAY);
    // Longer than a whole claim takes, so a payment that survived the change of tab would show up
    // here.
    host.StepSeconds(1.5);
    EXPECT_EQ(Keeper().Gold(), gold);
    EXPECT_TRUE(QuestScreensStore().GetQuest("ANY_ENEMY")->isFinish);
    OpenQuests();
    // The quest is still finished and unpaid, yet a second tap on its row must not start another
    // claim.
    TapIn(Row("ANY_ENEMY"), "btnClaim");
    host.StepSeconds(1);
    EXPECT_EQ(Keeper().Gold(), gold) << "the row stays inert until the tab is built again";
}

TEST_F(QuestScreens, TheVideoQuestCountsDownAndHidesWhenNoVideoIsReady) {
    // The clock stands still: on a slow run a second could pass between the video and the label.
    engine::WallClock::SetOverride(engine::WallClock::NowUtcSeconds());
    OpenQuests();
    EXPECT_FALSE(Row("VIDEO_ADS")->gameObject()->activeSelf()) << "no video and no cool-down";
    // A change in the network does not reach the rows by itself; UpdateUI makes them ask again
    // whether a video is ready.
    adverts->SetVideoReady(true);
    IQuestMNG::Instance()->UpdateUI();
    host.Step(2);
    ItemQuest* row = Row("VIDEO_ADS");
    ASSERT_TRUE(row->gameObject()->activeSelf());
    TapIn(row, "btnWatch");
    // Well beyond the 0.1 s the fake video lasts, so its reward callback has run by then.
    host.StepSeconds(1.0);
    EXPECT_TRUE(QuestScreensStore().GetQuest("VIDEO_ADS")->isFinish);
    EXPECT_EQ(QuestScreensStore().GetQuest("VIDEO_ADS")->curProgress, 0)
        << "the advert quest counts each rung afresh";
    // The claim button shows for the finished quest; once claimed the rung is used up.
    int crystals = Keeper().Crystal();
    TapIn(row, "btnClaim");
    host.StepSeconds(1);
    EXPECT_GT(Keeper().Crystal(), crystals);
    EXPECT_TRUE(QuestScreensStore().GetQuest("VIDEO_ADS")->isFinishAll);
    // With no video on offer, only the cool-down can keep the row visible in the checks that
    // follow.
    adverts->SetVideoReady(false);
    // Right after the video the watch label would read 3h; a quest in progress shows it.
    QuestScreensStore().GetQuest("VIDEO_ADS")->isFinishAll = false;
    // The only rung has been claimed, so both flags are put back by hand to make the quest count
    // as in progress and show its watch button again.
    QuestScreensStore().GetQuest("VIDEO_ADS")->isFinish = false;
    IQuestMNG::Instance()->UpdateUI();
    host.StepSeconds(0.6);
    auto* label = row->btnWatchAds->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(label->text(), "3h");
    EXPECT_FALSE(row->btnWatchAds->interactable);
    EXPECT_TRUE(row->gameObject()->activeSelf()) << "the cool-down shows the row";
    // The clock has stood still since before the video, so this lands exactly one second past the
    // end of the cool-down.
    engine::WallClock::SetOverride(engine::WallClock::NowUtcSeconds() + Static::resetAdsQuestTime + 1);
    IQuestMNG::Instance()->UpdateUI();
    EXPECT_FALSE(row->gameObject()->activeSelf()) << "cool-down over and no video ready";
}

TEST_F(QuestScreens, RowsSortClaimableThenInProgressThenAllDone) {
    auto& daily = QuestScreensStore().listDailyQuest;
    // Makes three claimable rows apart from each other, so the test also shows that rows of the
    // same group keep the order of the store.
    for (int i : {3, 5, 7}) {
        daily[i]->curProgress = daily[i]->sumValQuest;
        daily[i]->CheckStatus();
    }
    // Set directly instead of claiming every rung; a used-up quest must sort last although its
    // isFinish is true as well.
    daily[2]->isFinish = true;
    daily[2]->isFinishAll = true;
    OpenQuests();
    std::vector<std::string> expected;
    for (int i : {3, 5, 7, 1, 4, 6, 2}) // the video row is hidden but keeps its place among the rest
        expected.push_back(daily[i]->strCondition);
    std::vector<std::string> order = Order("listViewDailyQuest");
    // Quest 0 is missing from the expected list because the video row is taken out here, wherever
    // the sort has put it.
    order.erase(std::remove(order.begin(), order.end(), "VIDEO_ADS"), order.end());
    EXPECT_EQ(order, expected);
}

TEST_F(QuestScreens, TheDailyGiftTakenFromItsRowPaysTheGiftAndThenTheQuest) {
    OpenQuests();
    int gold = Keeper().Gold();
    TapIn(Row("LOGIN"), "btnOpen");
    host.Step(3);
    ASSERT_TRUE(Active("PopupDailyGift(Clone)"));
    ASSERT_TRUE(Tap("btnClaim")) << "the calendar's claim";
    // Only the calendar's 1000 is paid at this point. The quest's own 1000 follows after the
    // second popup is confirmed, which makes 2000 in the end.
    EXPECT_EQ(Keeper().Gold(), gold + 1000) << "day 1 of the calendar";
    EXPECT_EQ(Keeper().GetCurDayDailyGift(), 1);
    ASSERT_TRUE(Active("PopupOpenDailyGift"));
    ASSERT_TRUE(Tap("btnOk"));
    host.StepSeconds(1);
    EXPECT_FALSE(Active("PopupDailyGift(Clone)"));
    EXPECT_EQ(Static::indexShowPopupOnHome, 1);
    // The login quest is removed from the store once paid, not merely marked as used up, so a
    // lookup gives null from then on.
    EXPECT_EQ(QuestScreensStore().GetQuest("LOGIN"), nullptr) << "the row went with its quest";
    EXPECT_FALSE(QuestScreensStore().isHasDailyGift);
    EXPECT_EQ(Keeper().Gold(), gold + 2000) << "the gift, then the quest's own reward";
    EXPECT_EQ(Row("LOGIN"), nullptr);
}

TEST_F(QuestScreens, TheEmptyDailyListShowsItsNoticeAndTheBackKeyGoesHome) {
    OpenQuests();
    // Runs from the last index down, since removing an item shifts those behind it. The size is
    // cast to int because an unsigned index could never fall below 0 and the loop would not end.
    for (int i = static_cast<int>(QuestScreensStore().listDailyQuest.size()) - 1; i >= 0; --i)
        IQuestMNG::Instance()->RemoveItemAt(i, QUEST_TAB::TAB_DAILY);
    host.Step(2);
    ASSERT_TRUE(Active("txtNotiEmtry"));
    EXPECT_EQ(Find("txtNotiEmtry")->GetComponent<engine::Text>()->text(), "You finished all quests today");
    // The back key has to lead from the quest tab to the play tab even when the list is empty.
    BackKey();
    EXPECT_EQ(UIPlayerInfor::Instance()->curTab(), TAB_TYPE::TAB_PLAY);
}

TEST_F(QuestScreens, TheRowsFollowTheStoreWhenItsListsChangeAndAnUnfinishedQuestPaysNothing) {
    OpenQuests();
    // Removes the quest from the store while its row is still on screen, so the tab has one row
    // too many until UpdateUI runs.
    QuestScreensStore().RemoveDailyGiftQuest(); // taken from the home calendar
    IQuestMNG::Instance()->UpdateUI();
    host.Step(1);
    IQuestMNG* tab = IQuestMNG::Instance();
    ASSERT_EQ(tab->listItemDailyQuest.size(), QuestScreensStore().listDailyQuest.size());
    // Row i must hold quest i. Comparing the pointers catches a list that has the right length but
    // is shifted by one.
    for (size_t i = 0; i < QuestScreensStore().listDailyQuest.size(); ++i)
        EXPECT_EQ(tab->listItemDailyQuest[i]->quest2, QuestScreensStore().listDailyQuest[i]) << i;
    EXPECT_EQ(Row("LOGIN"), nullptr);

    int gold = Keeper().Gold();
    // Calls the handler directly, past the button, so the refusal of an unfinished quest has to
    // come from the handler itself and not from a hidden button.
    Row("ANY_ENEMY")->CLaim_OnClick();
    host.StepSeconds(1);
    EXPECT_EQ(Keeper().Gold(), gold);
    EXPECT_EQ(Keeper().GetFinishQuestCount("KILLER", "ANY_ENEMY"), 0);
}

TEST_F(QuestScreens, TheProgressPopupListsTheDailyQuestsButTheVideoOne) {
    auto* popup = LayerManager::CreateLayer<PopupQuestProgress>();
    ASSERT_NE(popup, nullptr);
    popup->Show(LAYER_TYPE::POPUP);
    host.Step(2);
    // One child fewer than the store has quests: the video quest is left out, and nothing else may
    // be.
    EXPECT_EQ(popup->listViewQuest->transform()->childCount(),
              static_cast<int>(QuestScreensStore().listDailyQuest.size()) - 1);
    ASSERT_TRUE(Tap("btnClose"));
    host.Step(2);
    EXPECT_FALSE(Active("PopupQuestProgress(Clone)"));
}

namespace {
// A missing text reads as empty, so a comparison with an empty string passes both for a blank
// label and for one that is not there.
std::string TextOf(const engine::Ref<engine::Text>& text) {
    return text ? text->text() : "";
}
} // namespace

// "Defeat 1 mini-bosses" and "Defeat 1 bosses": a count of one takes the table's singular text, in
// both languages, and any other count the plural.
TEST_F(QuestScreens, ACountOfOneReadsInTheSingular) {
    struct Case {
        float target;
        const char *language, *text;
    };
    for (const Case& c : std::vector<Case>{{1, "English", "Defeat 1 boss"},
                                           {3, "English", "Defeat 3 bosses"},
                                           {1, "Vietnamese", "Đánh bại 1 trùm"}}) {
        SCOPED_TRACE(c.text);
        // The language is loaded and the target changed before the tab opens, so the row is
        // written with both in place.
        Localization::LocalizationManager::Instance()->LoadLocalizedText(c.language);
        QuestScreensStore().GetQuest("KILLER_BOSS")->sumValQuest = c.target;
        OpenQuests();
        IQuestMNG::Instance()->UpdateUI();
        EXPECT_EQ(TextOf(Row("KILLER_BOSS")->lb_decs), c.text);
        // Leaving the tab ends the case, so the next one opens it afresh with another language or
        // count.
        UINavigatorController::Instance()->SwitchTab(TAB_TYPE::TAB_PLAY);
        host.Step(2);
    }
    // Puts the language back, so the last case's Vietnamese does not stay behind in the manager.
    Localization::LocalizationManager::Instance()->LoadLocalizedText("English");
}

// An achievement has one text for its title and its description: it is said once, not twice.
TEST_F(QuestScreens, AnAchievementSaysItsTextOnce) {
    OpenQuests();
    ItemQuest* row = Row("ANY_ENEMY_ACHIEVEMENTS");
    ASSERT_NE(row, nullptr);
    // The text stands in the title and the description stays empty; the daily row below must still
    // show two different texts.
    EXPECT_EQ(TextOf(row->lb_quest_name), "Destroy 1000 enemies");
    EXPECT_EQ(TextOf(row->lb_decs), "");
    ItemQuest* daily = Row("ANY_ENEMY");
    ASSERT_NE(daily, nullptr);
    EXPECT_NE(TextOf(daily->lb_quest_name), TextOf(daily->lb_decs)) << "a daily quest has both";
}

// "Own 2 ships 1/2" with eight ships owned: ships that came another way than the upgrade screen were
// not counted.
TEST_F(QuestScreens, TheShipsAchievementCountsEveryShipOwned) {
    // Starts at 1 because ship 0 is already owned; together they make kShipNameCount. The ships go
    // straight into the keeper, past the upgrade screen, so the achievement must take its number
    // from what is owned and not from unlock events.
    for (int ship = 1; ship < kShipNameCount; ++ship)
        Keeper().AddUnlockShip(ship, static_cast<SHIP_NAME>(ship));
    OpenQuests();
    ItemQuest* row = Row("COLLECTION_SHIP_ACHIEVEMENTS");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(QuestScreensStore().GetQuest("COLLECTION_SHIP_ACHIEVEMENTS")->curProgress, kShipNameCount);
    EXPECT_TRUE(QuestScreensStore().GetQuest("COLLECTION_SHIP_ACHIEVEMENTS")->isFinish);
}

// A long daily description ran into its counter.
TEST_F(QuestScreens, EveryDescriptionHasALineOfItsOwnAboveTheCounter) {
    OpenQuests();
    // Takes any part that has a transform, so the same lambda serves all the labels; each of them
    // must have a RectTransform, since the cast is not checked.
    auto rectOf = [](const auto& part) {
        return dynamic_cast<engine::RectTransform*>(part->transform())->screenRect();
    };
    // Both pages are measured, including the one not in front, so an achievement row that breaks
    // the layout is found without switching pages.
    for (auto* rows :
         {&IQuestMNG::Instance()->listItemDailyQuest, &IQuestMNG::Instance()->listItemWeeklyQuest})
        for (auto& row : *rows) {
            SCOPED_TRACE(row->Quest()->strCondition);
            EXPECT_FALSE(rectOf(row->lb_decs).Overlaps(rectOf(row->lb_progress)));
            EXPECT_FALSE(rectOf(row->lb_decs).Overlaps(rectOf(row->lb_quest_name)));
        }
}
