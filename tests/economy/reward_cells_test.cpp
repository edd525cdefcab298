/*
 * Checks how rewards are shown and paid, and how two shared popups close. The RewardCells tests
 * build cells from registered templates, compare their texts and sprites with the item
 * configuration, and step time to watch a gold bonus count up. The ShopPopups tests run on the
 * home scene and look at LayerManager's stack from inside the callbacks, which shows whether an
 * action runs before or after its popup is removed. A last test compares the shapes behind the
 * item sprites with one another.
 */
#include "support/reward_fixture.h"
#include "ui/home_fixture.h"

#include "economy/ChangeSlotColor.h"
#include "economy/EconomyTemplates.h"
#include "economy/ItemReward.h"
#include "economy/PopupConfirmBought.h"
#include "economy/PopupNotEnought.h"
#include "economy/RewardVictory.h"
#include "progression/ProgressionTemplates.h"
#include "shell/LayerManager.h"
#include "shell/effects/ChangeSlotItemEffectClaim.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteCatalogue.h"

#include <map>
#include <string>
#include <vector>

using engine::GameObject;

namespace {
const ItemConfig& Items() {
    return UIConfig::Instance().GetItemConfig();
}
} // namespace

// The reward cells on the real registry and save, each made from its template.
class RewardCells : public RewardFixture {
protected:
    // Make loads templates by path, so both sets have to be registered before a test body runs.
    void SetUp() override {
        RewardFixture::SetUp();
        EconomyTemplates::RegisterAll();
        ProgressionTemplates::RegisterAll();
    }
    GameObject* Make(const char* path) { return engine::Instantiate(*engine::Templates::Load(path)); }
    // Returns a cell that is already filled. The GOLD_REWARD value is fixed to COLLECT, which the
    // first test reads back from goldRw; the amount stays a float so that halves can be passed.
    RewardVictory* Cell(ITEM_NAME item, float amount) {
        auto* cell = Make(EconomyTemplates::kRewardVictory)->GetComponent<RewardVictory>();
        cell->SetContent(item, amount, GOLD_REWARD::COLLECT);
        return cell;
    }
    std::string Shown(RewardVictory* cell) { return cell->lb_Sumvalue->text(); }
};

TEST_F(RewardCells, AmountsRoundHalfToEvenAndOnlySomePiecesWearTheBadge) {
    struct Case {
        ITEM_NAME item;
        float amount;
        const char* shown;
        bool badge;
    };
    // 12.5 and 13.5 are both exact ties in a float. Rounding half up would show 13 and 14, and
    // cutting the fraction 12 and 13, so only half to even gives 12 and 14. The badge is not tied
    // to being a ship piece: two of the five piece items here wear it and three do not.
    for (const Case& c : std::vector<Case>{{ITEM_NAME::GOLD_SMALL_AMOUNT, 12.5f, "12", false},
                                           {ITEM_NAME::GOLD_SMALL_AMOUNT, 13.5f, "14", false},
                                           {ITEM_NAME::CORVUS_PIECES, 3, "3", true},
                                           {ITEM_NAME::VALIANT_PIECES, 1, "1", true},
                                           {ITEM_NAME::PROXIMO_PIECES, 2, "2", false},
                                           {ITEM_NAME::TEMPEST_PIECES, 2, "2", false},
                                           {ITEM_NAME::CORSAIR_PIECES, 2, "2", false}}) {
        RewardVictory* cell = Cell(c.item, c.amount);
        EXPECT_EQ(Shown(cell), c.shown) << ToString(c.item) << " " << c.amount;
        EXPECT_EQ(cell->img_peice->gameObject()->activeSelf(), c.badge) << ToString(c.item);
        EXPECT_EQ(cell->img_Content->sprite(), Items().GetSpriteItemWithName(c.item));
        EXPECT_FLOAT_EQ(cell->goldReward, c.amount) << "kept unrounded";
        EXPECT_EQ(cell->goldRw, GOLD_REWARD::COLLECT);
    }
}

TEST_F(RewardCells, TheBonusPaysAndCountsUpByHundredsToTheNewTotal) {
    struct Case {
        float amount;
        bool isX2;
        int paid;
        std::vector<std::string> counts;
    };
    // The text climbs by 100 and the last step is cut short at the total. 250 doubled pays 250 and
    // shows 350, 450, 500; the half bonus pays 125 and shows 350, 375. Half of 251 is 125.5, of
    // which 125 is paid, so the count ends at 251 + 125 = 376.
    for (const Case& c : std::vector<Case>{{250, true, 250, {"350", "450", "500"}},
                                           {250, false, 125, {"350", "375"}},
                                           {251, false, 125, {"351", "376"}}}) {
        RewardVictory* cell = Cell(ITEM_NAME::GOLD_SMALL_AMOUNT, c.amount);
        // Read again for each case, because the gold paid by earlier cases stays in the save.
        int gold = keeper().Gold();
        cell->BonusGold(c.isX2, GOLD_REWARD::REWARD);
        // The gold is in the save as soon as BonusGold returns, before any frame runs; the count
        // that follows is display and must not pay again.
        EXPECT_EQ(keeper().Gold(), gold + c.paid) << c.amount << (c.isX2 ? " x2" : " half");
        host.StepSeconds(0.75);
        EXPECT_EQ(Shown(cell), std::to_string(static_cast<int>(c.amount))) << "not before 0.8 s";
        EXPECT_FALSE(cell->fxDoubleGold->activeSelf());
        // Eight samples 0.1 s apart cover about 0.85 s to 1.55 s after the bonus. Repeats are
        // dropped, so the list holds the distinct texts in order. The first sample must already
        // show the first step, or the starting amount would head the list.
        std::vector<std::string> seen;
        for (int i = 0; i < 8; ++i) {
            host.StepSeconds(0.1);
            if (seen.empty() || seen.back() != Shown(cell))
                seen.push_back(Shown(cell));
        }
        EXPECT_EQ(seen, c.counts) << c.amount;
        EXPECT_TRUE(cell->fxDoubleGold->activeSelf());
        EXPECT_TRUE(cell->animation->IsInState(RewardVictory::kDoubleIntro));
        EXPECT_EQ(keeper().Gold(), gold + c.paid) << "paid once";
    }
}

TEST_F(RewardCells, ReceivedMarksAndSlotPictures) {
    auto* marks = Make(EconomyTemplates::kItemReward)->GetComponent<ItemReward>();
    EXPECT_FALSE(marks->img_hover->gameObject()->activeSelf());
    marks->SetStatus(true);
    EXPECT_TRUE(marks->img_hover->gameObject()->activeSelf());
    EXPECT_TRUE(marks->img_stick->gameObject()->activeSelf());
    // The cover is a see-through dark layer, so both its opacity and a colour channel are checked.
    EXPECT_FLOAT_EQ(marks->img_hover->color.a, 0.58f);
    EXPECT_FLOAT_EQ(marks->img_hover->color.r, 0);
    marks->SetStatus(false);
    EXPECT_FALSE(marks->img_hover->gameObject()->activeSelf());
    EXPECT_FALSE(marks->img_stick->gameObject()->activeSelf());

    GameObject* slot = GameObject::Create("Slot");
    slot->AddComponent<engine::Image>();
    // The item is set before the first frame and nothing else is called: the component has to put
    // the background on the Image beside it by itself.
    slot->AddComponent<ChangeSlotColor>()->item_name = ITEM_NAME::CORVUS_PIECES;
    host.Step();
    EXPECT_EQ(slot->GetComponent<engine::Image>()->sprite(),
              Items().GetSpriteBgItem(ITEM_NAME::CORVUS_PIECES));
    // Without this the comparison above would also pass with two empty names.
    EXPECT_FALSE(Items().GetSpriteBgItem(ITEM_NAME::CORVUS_PIECES).empty());

    // The quest claim's travelling icon for a reward that has no effect of its own.
    GameObject* fx = Make("UI/Quest/FxClaimMisc");
    // The component sits on the root's first child, which shows the background; that object's own
    // first child shows the item's picture.
    auto* claim = fx->transform()->GetChild(0)->gameObject()->GetComponent<ChangeSlotItemEffectClaim>();
    ASSERT_NE(claim, nullptr);
    claim->SetItemName(ITEM_NAME::GOLD_BOOST);
    EXPECT_EQ(claim->gameObject()->GetComponent<engine::Image>()->sprite(),
              Items().GetSpriteBgItem(ITEM_NAME::GOLD_BOOST));
    EXPECT_EQ(claim->transform()->GetChild(0)->gameObject()->GetComponent<engine::Image>()->sprite(),
              Items().GetSpriteItemWithName(ITEM_NAME::GOLD_BOOST));
}

// The two shared popups on the home scene's layer stack.
struct ShopPopups : HomeFixture {
    // Looks for a layer by its type and skips empty entries. A hidden layer still counts, so
    // together with Active this tells a popup that was hidden from one that was removed.
    static bool OnStack(std::type_index type) {
        for (auto& layer : LayerManager::instance()->refStack())
            if (layer && layer->_type == type)
                return true;
        return false;
    }
    // Expects the caption to be the button's first child; nothing is checked for null on the way.
    static std::string Label(engine::Button* button) {
        return button->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>()->text();
    }
};

TEST_F(ShopPopups, NotEnoughClosesBeforeItsActionAndBackOnlyHidesIt) {
    BootHome();
    int opened = 0;
    // The content and the caption are passed as language keys, and the action goes to the centre
    // button.
    PopupNotEnought* popup =
        PopupNotEnought::ShowShortage("txt_tooltip_not_enought_gold", "btn_gotoshop", [&] { ++opened; });
    ASSERT_NE(popup, nullptr);
    host.Step(20);
    EXPECT_TRUE(Active("PopupNotEnought(Clone)"));
    EXPECT_EQ(popup->txt_content->text(), "Not enough gold.");
    EXPECT_EQ(Label(popup->btnCenter.get()), "Go to shop");
    EXPECT_TRUE(popup->btnCenter->gameObject()->activeSelf());
    EXPECT_FALSE(popup->btnLeft->gameObject()->activeSelf()) << "no action, not shown";

    // A button without an action does nothing.
    popup->Switch_Left_OnClick();
    host.Step(2);
    EXPECT_TRUE(Active("PopupNotEnought(Clone)"));

    // Back hides it, kept with its texts; the next shortage gets the same popup with the new texts.
    popup->SetActionRightButton([] {});
    BackKey();
    EXPECT_FALSE(Active("PopupNotEnought(Clone)"));
    EXPECT_TRUE(OnStack(typeid(PopupNotEnought)));
    PopupNotEnought* again =
        PopupNotEnought::ShowShortage("txt_tooltip_not_enought_piece", "btn_gotogacha", [&] {
            // The order can be seen only from inside the action, since after the tap both the
            // removal and the action are done.
            EXPECT_FALSE(OnStack(typeid(PopupNotEnought))) << "removed before the action runs";
            ++opened;
        });
    host.Step(20);
    EXPECT_EQ(again, popup);
    // rfind from position 0 that returns 0 means "starts with": the text may go on after this
    // sentence.
    EXPECT_EQ(again->txt_content->text().rfind("Not enough ship pieces.", 0), 0u)
        << again->txt_content->text();
    EXPECT_EQ(Label(again->btnCenter.get()), "Open boxes");
    // The right button got its action before Back was pressed. The popup is the same object, and
    // asking for it again replaces the texts without hiding that button.
    EXPECT_TRUE(again->btnRight->gameObject()->activeSelf()) << "an earlier button stays shown";
    ASSERT_TRUE(Tap("btnCenter"));
    // Both shortages raise the same counter, so 1 also shows that the first one's action did not
    // run.
    EXPECT_EQ(opened, 1);
    host.Step(2);
    EXPECT_FALSE(Active("PopupNotEnought(Clone)"));
}

TEST_F(ShopPopups, ConfirmBoughtBuysBeforeClosingAndShowsNoDecimals) {
    BootHome();
    // 1499.6 must show as 1500 too, so the price is rounded and not cut to 1499.
    for (float price : {1500.0f, 1499.6f}) {
        PopupConfirmBought* popup = LayerManager::CreateLayer<PopupConfirmBought>();
        ASSERT_NE(popup, nullptr);
        popup->Show(LAYER_TYPE::POPUP);
        popup->ShowContent("btn_close", price, "bg_cell_rare", "item_gold_small_amount");
        EXPECT_EQ(popup->txt_price_item->text(), "1500");
        EXPECT_EQ(popup->txt_name_item->text(), "Close") << "the name is a language key";
        EXPECT_EQ(popup->img_slot_item->sprite(), "bg_cell_rare");
        EXPECT_EQ(popup->img_item->sprite(), "item_gold_small_amount");
        bool bought = false;
        // The callback finds the popup still on the stack, and the check after the tap finds it
        // gone: buying comes first, closing second.
        popup->SetCallBackBuyItem([&] {
            EXPECT_TRUE(OnStack(typeid(PopupConfirmBought))) << "the purchase runs first";
            bought = true;
        });
        host.Step(20);
        ASSERT_TRUE(Tap("btnBuy"));
        EXPECT_TRUE(bought);
        EXPECT_FALSE(OnStack(typeid(PopupConfirmBought)));
        host.Step(2);
    }
    // Back closes through Close, which runs its own callback.
    PopupConfirmBought* popup = LayerManager::CreateLayer<PopupConfirmBought>();
    popup->Show(LAYER_TYPE::POPUP);
    bool closed = false;
    popup->SetCallBackCloseItem([&] { closed = true; });
    host.Step(20);
    // Unlike the shortage popup, which Back leaves on the stack, this one is removed.
    BackKey();
    EXPECT_TRUE(closed);
    EXPECT_FALSE(OnStack(typeid(PopupConfirmBought)));
}

TEST_F(RewardCells, EveryGoodHasAPictureOfItsOwnAndStarsAreStars) {
    // What a player tells pictures apart by: the shape, its colour and its letter.
    auto look = [](const std::string& sprite) {
        const engine::SpriteShape& shape = engine::SpriteCatalogue::Get(sprite);
        std::string points;
        for (engine::Vector2 p : shape.points)
            points += std::to_string(p.x) + "," + std::to_string(p.y) + ";";
        // The parts are joined into one string that serves as the map key. The points go in as
        // listed, so their order counts, while the alpha of the colour is left out.
        return std::to_string(static_cast<int>(shape.kind)) + "|" + std::to_string(shape.color.r) +
               std::to_string(shape.color.g) + std::to_string(shape.color.b) + "|" + shape.glyph + "|" +
               points;
    };
    std::map<std::string, std::string> owners; // look -> sprite
    for (const ItemOutGame& row : Items().GetListSpriteInOrderType()) {
        SCOPED_TRACE(row.spriteItem);
        // Checked before look asks the catalogue for the shape, so a missing sprite fails under
        // its own name.
        ASSERT_TRUE(engine::SpriteCatalogue::Has(row.spriteItem));
        // emplace leaves an existing entry alone, so on a clash at points to the first sprite with
        // this look and the message can name it.
        auto [at, fresh] = owners.emplace(look(row.spriteItem), row.spriteItem);
        EXPECT_TRUE(fresh) << "looks like " << at->second;
    }
    EXPECT_NE(look("star_on"), look("icon_gold")) << "a star is no coin";
    EXPECT_EQ(engine::SpriteCatalogue::Get("star_on").kind, engine::SpriteShape::Kind::Polygon);
}
