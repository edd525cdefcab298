// The level confirmation and the ship selection opened in a game scene: rewards marked as received,
// the ship switch, booster purchases and their refusals, and the ship list's order and choices.
#include "ui/ingame_fixture.h"

#include "economy/ItemReward.h"
#include "economy/PopupNotEnought.h"
#include "shell/ButtonPressed.h"
#include "shell/LayerManager.h"
#include "ui/popups/ItemBooster.h"
#include "ui/popups/ItemSelectShipInMap.h"
#include "ui/popups/PopupLevelConfirm.h"
#include "ui/popups/PopupSelectShip.h"

#include "engine/gui/Image.h"

using namespace engine;

namespace {
// Shared helpers for reading the two popups. Tests press the real buttons or call the popup's own
// handlers, then compare the save and the player state rather than the popup's drawing alone.
struct Choosers : InGameFixture {
    // The popup is told its level before it is shown, so it opens with that level's rewards and
    // boosters. The two frames afterwards let the layer settle before a test reads or taps it.
    PopupLevelConfirm& Confirm(int level) {
        PopupLevelConfirm* confirm = PopupLevelConfirm::GetInstance();
        confirm->ShowStatus(level);
        confirm->Show(LAYER_TYPE::POPUP);
        host.Step(2);
        return *confirm;
    }
    // Gives one mark per child that carries an ItemReward, in list order, and skips other
    // children. A reward without a tick image counts as not received. Since whole vectors are
    // compared, a missing or extra reward cell fails the test as well.
    std::vector<bool> Received(PopupLevelConfirm& confirm) {
        std::vector<bool> marks;
        for (Transform* cell : confirm.listViewReward->transform()->children())
            if (auto* reward = cell->gameObject()->GetComponent<ItemReward>())
                marks.push_back(reward->img_stick && reward->img_stick->gameObject()->activeSelf());
        return marks;
    }
    // Throws when no slot has the type, so callers can use the reference without a null check.
    ItemBooster& Slot(BOOSTER_TYPE type) {
        for (ItemBooster* slot :
             PopupLevelConfirm::GetInstance()->gameObject()->GetComponentsInChildren<ItemBooster>())
            if (slot->type == type)
                return *slot;
        throw std::runtime_error("no slot");
    }
};
} // namespace

TEST_F(Choosers, RewardsAreMarkedAsTheStarsAreWon) {
    struct Case {
        int stars;
        std::vector<bool> marks;
    };
    // The marks build up with the stars: one star marks the first reward, three mark all of them.
    for (Case c :
         {Case{0, {false, false, false}}, Case{1, {true, false, false}}, Case{3, {true, true, true}}}) {
        SCOPED_TRACE(c.stars);
        // The scene played is level 2, while the popup is opened for level 3, whose stars the case
        // sets. With 0 stars level 3 is not recorded at all, which covers a level without any
        // result.
        OpenLevel(2, [&c](DataKeeper& keeper) {
            keeper.PlayLevel(1);
            keeper.UpdateLevelProgress(1, true, 3);
            if (c.stars) {
                keeper.PlayLevel(3);
                keeper.UpdateLevelProgress(3, true, c.stars);
            }
        });
        EXPECT_EQ(Received(Confirm(3)), c.marks);
    }
}

TEST_F(Choosers, TheSwitchWalksTheOwnedShipsAndOneShipCannotSwitch) {
    OpenLevel(2);
    EXPECT_FALSE(Confirm(2).btnSwitchShip->interactable) << "one ship";
    // The first popup was filled while one ship was owned. It is removed, and a frame run, before
    // the second ship is added, so that the next Confirm opens it afresh with both ships.
    LayerManager::instance()->RemoveLayer<PopupLevelConfirm>();
    host.Step();
    Keeper().AddUnlockShip(3, SHIP_NAME::FIZARD);
    PopupLevelConfirm& confirm = Confirm(2);
    EXPECT_TRUE(confirm.btnSwitchShip->interactable);
    std::vector<int> walked;
    // The ship is noted before each press, so the walk reads 0, then 3 after one press, then 0
    // again after two. The third press wraps nothing that is checked; it leaves ship 3 chosen.
    for (int i = 0; i < 3; ++i) {
        walked.push_back(Play().CurrentChosenShip().shipId);
        confirm.SwitchShip_OnClick();
    }
    EXPECT_EQ(walked, (std::vector<int>{0, 3, 0}));
}

// Buying charges first: a charge refused at the press grants nothing. In a game scene, which has no
// tab bar, the shortage's way to the shop goes home with the shop tab chosen.
TEST_F(Choosers, BoostersAreChargedBeforeTheyAreGrantedAndTheShopIsReachedFromAGameScene) {
    // Adding the negative of the current count brings it to exactly 0, and 1000 minus the current
    // gold brings gold to exactly 1000, whatever a new save starts with.
    OpenLevel(2, [](DataKeeper& keeper) {
        keeper.AddBoosterShield(-keeper.BoosterShieldCount());
        keeper.AddBoosterGun(-keeper.BoosterGunCount());
        keeper.AddGold(1000 - keeper.Gold());
    });
    Confirm(2);
    ItemBooster& shield = Slot(BOOSTER_TYPE::SHIELD);
    ASSERT_TRUE(shield.canBuy);
    // The gold is taken away after the slot was drawn as affordable and the slot is not refreshed,
    // so the refusal has to come from the charge itself. DoBought is called directly to skip the
    // confirmation.
    Keeper().AddGold(-Keeper().Gold());
    shield.DoBought();
    EXPECT_EQ(Keeper().BoosterShieldCount(), 0);
    EXPECT_FALSE(shield.isActived);

    // 600 is exactly the shield's price, as the gold of 0 after the purchase shows. UpdateUI makes
    // the slot look at the new gold before it is tapped.
    Keeper().AddGold(600);
    shield.UpdateUI();
    ASSERT_TRUE(Tap("Booster0"));
    ASSERT_TRUE(Active("PopupConfirmBought(Clone)"));
    BackKey();
    EXPECT_FALSE(Active("PopupConfirmBought(Clone)"));
    EXPECT_TRUE(Active("Popup_level_booster(Clone)"))
        << "the back key leaves the confirmation to the buy popup";
    EXPECT_FALSE(Shown(Navi().popupMenu)) << "nor does it pause the match under the layers";
    // Backing out bought nothing, so the same slot opens the confirmation again. This time the
    // purchase goes through and the booster is switched on at once, both in its slot and for the
    // match.
    ASSERT_TRUE(Tap("Booster0"));
    ASSERT_TRUE(Tap("btnBuy"));
    EXPECT_EQ(Keeper().BoosterShieldCount(), 1);
    EXPECT_EQ(Keeper().Gold(), 0);
    EXPECT_TRUE(shield.isActived);
    EXPECT_TRUE(Play().IsShieldBoostActived());

    // The shield purchase left 0 gold, so this slot leads to the shortage popup instead of the
    // confirmation.
    ItemBooster& gun = Slot(BOOSTER_TYPE::GUN);
    EXPECT_FALSE(gun.canBuy) << "1000 gold with none held";
    ASSERT_TRUE(Tap("Booster2"));
    ASSERT_TRUE(Active("PopupNotEnought(Clone)"));
    PopupNotEnought::GetInstance()->Switch_Center_OnClick();
    // The tab is chosen before the scene changes, since the home scene reads it when it arrives.
    EXPECT_EQ(Play().curTab(), TAB_TYPE::TAB_SHOP);
    EXPECT_TRUE(host.StepUntil([] { return ActiveScene() == "HomeScene"; }, 10));
}

// Owned ships in unlock order 0, 5, 2: the list keeps that order, next and previous step through
// positions, the ship in focus loses its new mark, and closing keeps the choice without the refresh.
TEST_F(Choosers, TheShipListFollowsTheUnlockOrder) {
    // Ship 5 is unlocked before ship 2 on purpose: a list sorted by id would read 0, 2, 5 and
    // fail. Both are also marked as new, so the test can see which mark is cleared.
    OpenLevel(2, [](DataKeeper& keeper) {
        keeper.AddUnlockShip(5, SHIP_NAME::TEMPEST);
        keeper.AddUnlockShip(2, SHIP_NAME::REDTAIL);
        keeper.AddNewShipUnlocked(5);
        keeper.AddNewShipUnlocked(2);
    });
    PopupSelectShip* chooser = PopupSelectShip::GetInstance();
    bool refreshed = false;
    chooser->SetCallBackShipChoose([&refreshed] { refreshed = true; });
    chooser->Show(LAYER_TYPE::POPUP);
    host.Step(2);
    std::vector<int> ids;
    for (const auto& cell : chooser->listItemShip)
        ids.push_back(cell->GetComponent<ButtonPressed>()->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 5, 2}));
    // One step moves from position 0 to position 1, which holds ship 5. Ship 2 has not been in
    // focus yet, so it keeps its mark.
    chooser->NextShip_OnClick();
    EXPECT_EQ(Play().CurrentChosenShip().shipId, 5);
    EXPECT_FALSE(Keeper().IsNewShip(5));
    EXPECT_TRUE(Keeper().IsNewShip(2));
    // The first of these presses reaches ship 2 in the last position; the second has nowhere to go
    // and must leave the choice there.
    chooser->NextShip_OnClick();
    chooser->NextShip_OnClick();
    EXPECT_EQ(Play().CurrentChosenShip().shipId, 2) << "no wrap past the last";
    chooser->PreShip_OnClick();
    EXPECT_EQ(Play().CurrentChosenShip().shipId, 5);
    // Closing with the back key must not run the callback set above, yet the saved ship has to be
    // the one last in focus.
    BackKey();
    EXPECT_FALSE(Active("popup_select_ship(Clone)"));
    EXPECT_FALSE(refreshed);
    EXPECT_EQ(Keeper().CurrentSelectedShipId(), 5);
}
