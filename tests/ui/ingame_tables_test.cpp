// The in-game screens' rules that are tables: star requirements, power colours, revive prices, the
// defeat's gold bonus bands, the wave banner without a wave count and the carousel's snap.
#include "ui/ingame_fixture.h"

#include "core/Static.h"
#include "ui/UIInGame.h"
#include "ui/ingame/PopupDefeat.h"
#include "ui/ingame/PopupDieCountDown.h"
#include "ui/popups/PopupLevelConfirm.h"
#include "ui/popups/SliderSelectShip.h"

#include "engine/gui/Button.h"

#include <array>

TEST(LevelConfirmTables, StarRequirementAndPowerColours) {
    // The requirement may come out below zero for early levels; max turns that into "no stars
    // needed", which is how levels 1 and 23 both match 0.
    for (auto [level, stars] :
         std::array<std::pair<int, int>, 5>{{{1, 0}, {23, 0}, {24, 22}, {32, 38}, {96, 166}}})
        EXPECT_EQ(std::max(0, Static::GetStarLevelRequirement(level)), stars) << "level " << level;
    // Each exact multiple belongs to the band above it, except the lowest, which includes it.
    struct Case {
        float share;
        const char* colour;
    };
    // The share is the second argument over the first: 500 against 1000 is still the lowest band's
    // colour, while 1500 against 1000 already has the colour of the band above 1.5.
    for (Case c : {Case{0.4f, "#FF1C00FF"}, Case{0.5f, "#FF1C00FF"}, Case{0.6f, "#FFC800FF"},
                   Case{0.9f, "#FFFFFFFF"}, Case{1.1f, "#00DE1EFF"}, Case{1.5f, "#808080FF"}})
        EXPECT_EQ(PopupLevelConfirm::PowerColour(1000, 1000 * c.share), c.colour) << c.share;
}

TEST(ShipCarousel, ReleaseSnapsToACellWithinTheRow) {
    constexpr float w = 300;
    struct Case {
        float firstX;
        int cell;
    };
    // firstX is the first cell's offset, negative once the row has moved left. -1.4 widths round
    // to cell 1; exact halves go to the even cell, so -1.5 and -2.5 both give 2. Past either end
    // the result is held within the row: 40 gives 0, and -7.6 gives 3, the last of four.
    for (Case c : {Case{-1.4f * w, 1}, Case{-1.5f * w, 2}, Case{-2.5f * w, 2}, Case{40, 0}, Case{0, 0},
                   Case{-7.6f * w, 3}})
        EXPECT_EQ(SliderSelectShip::SnapIndex(c.firstX, w, 4), c.cell) << c.firstX / w << " cell widths";
}

TEST(DefeatBonus, BandsStartAtTheirLowerValue) {
    struct Case {
        int gold;
        float low, high;
    };
    // Each band has a fixed low value and a factor for the high one: 2 below 200 gold, 1.5 from
    // 200, 1.2 from 500 and 1 at 1000. So 199 gives 398 but 200 gives 300, and 999 gives 1198.8.
    for (Case c : {Case{50, 200, 100}, Case{199, 200, 398}, Case{200, 200, 300}, Case{499, 200, 748.5f},
                   Case{500, 300, 600}, Case{999, 300, 1198.8f}, Case{1000, 600, 1000}}) {
        auto [low, high] = PopupDefeat::BonusBand(c.gold);
        EXPECT_FLOAT_EQ(low, c.low) << c.gold;
        EXPECT_FLOAT_EQ(high, c.high) << c.gold;
    }
}

using InGameTables = InGameFixture;

TEST_F(InGameTables, WaveBannerLeavesTheCountOutWithoutOne) {
    OpenLevel(2);
    UIInGame* hud = UIInGame::Instance();
    hud->StartWaveText(7, 0);
    EXPECT_EQ(hud->BannerText().find('/'), std::string::npos) << hud->BannerText();
    EXPECT_NE(hud->BannerText().find('7'), std::string::npos);
    // The shadow is a text object of its own and has to be given the same words as the banner.
    EXPECT_EQ(hud->waveTextShadow->text(), hud->BannerText());
    hud->StartWaveText(7, 12);
    EXPECT_NE(hud->BannerText().find("7/12"), std::string::npos) << hud->BannerText();
    // A wave end of 3 earns no rating, unlike the 1 used in the HUD tests, so the banner is hidden
    // and its last text stays.
    hud->WaveEndText(3);
    EXPECT_FALSE(hud->waveBanner->activeSelf());
    EXPECT_NE(hud->BannerText().find("7/12"), std::string::npos) << "an unrated wave changes no text";
}

// Campaign level 2 waives every offer, level 3 only the first, level 5 none; a free-revive item pays an
// offer that is not waived; the price doubles with each revive of the match.
TEST_F(InGameTables, RevivePricesByLevelAndOffer) {
    struct Case {
        int level;
        int freeItems;
        std::array<float, 3> prices;
        std::array<bool, 3> itemUsed;
    };
    // At level 3 with two items the first offer is waived and leaves the items alone; the second
    // and third use one. A single item at level 5 covers all three offers because showing an offer
    // does not spend it.
    for (Case c : {Case{2, 0, {0, 0, 0}, {false, false, false}}, Case{3, 0, {0, 2, 4}, {false, false, false}},
                   Case{5, 0, {1, 2, 4}, {false, false, false}}, Case{3, 2, {0, 0, 0}, {false, true, true}},
                   Case{5, 1, {0, 0, 0}, {true, true, true}}}) {
        SCOPED_TRACE(::testing::Message() << "level " << c.level << ", " << c.freeItems << " items");
        OpenLevel(c.level, [&c](DataKeeper& keeper) {
            // Taking away the current number first makes the count exactly the case's, whatever
            // the save held before.
            keeper.AddFreeRevive(-keeper.GetNumberFreeRevive());
            keeper.AddFreeRevive(c.freeItems);
        });
        // Fetched anew for each case, since opening a level replaces the scene and its popups.
        auto* offer = Navi().popupDieCountDown->GetComponent<PopupDieCountDown>();
        for (int n = 0; n < 3; ++n) {
            // Stands for the revives already made in the match, so no ship has to die for the
            // second and third offers.
            offer->numRevive = n;
            offer->ShowPopupDieCountDown(true);
            EXPECT_FLOAT_EQ(offer->priceRevive, c.prices[static_cast<size_t>(n)]) << "offer " << n + 1;
            EXPECT_EQ(offer->useFreeRevive, c.itemUsed[static_cast<size_t>(n)]) << "offer " << n + 1;
            // The doubled price, 1, 2 and 4, is kept even when the offer is waived or paid with an
            // item and priceRevive is 0.
            EXPECT_FLOAT_EQ(offer->realRevivePrice, static_cast<float>(1 << n));
            EXPECT_TRUE(offer->btn_Surrender->gameObject()->activeSelf())
                << "no video is ready on the desktop";
            offer->gameObject()->SetActive(false);
        }
    }
}
