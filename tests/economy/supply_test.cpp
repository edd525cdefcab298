/*
 * Checks how the supply shop draws, discounts, stores, sells and advertises its stock. Draws come
 * from engine::Random, so tests reseed just before a draw, and where an outcome varies they sweep
 * many seeds and gather the results in sets. The fixture's tests share one player save, one stock
 * file and one global shop configuration, so a second SupplyKeeper reading the same file shows
 * what was really stored, apart from what the first holds in memory. Tests that need exact goods
 * either replace the configured groups before a draw or write the keeper's list directly.
 */
#include "support/reward_fixture.h"

#include "core/Static.h"
#include "data/content/SaveLoad.h"
#include "economy/SupplyKeeper.h"
#include "support/FakeAdvertNetwork.h"

#include "engine/io/Files.h"
#include "engine/loop/Random.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>

namespace {

// Leaves CostDiscount and IsActive at their defaults. The tests count on those being no discount
// and still for sale, and set a discount by hand where they want one.
ItemSupplyProperties SupplyGood(ITEM_NAME item, int cost, ItemSupplyTypeCurrency currency,
                                ItemSupplyType group, int sum = 1) {
    ItemSupplyProperties good;
    good.itemName = item;
    good.Cost = cost;
    good.TypeCurrency = currency;
    good.itemSupplyType = group;
    good.sumItem = sum;
    return good;
}

void Seed(uint32_t seed) {
    engine::Random::InitState(seed);
}

// A stock drawn on a fresh test host with the shipped content: only the host's seed decides it.
std::vector<ItemSupplyProperties> StockOfAFreshHost(uint32_t seed) {
    // The clock is pinned before the host exists, so two hosts built at different real moments
    // still see the same time and differ by their seed alone.
    engine::WallClock::SetOverride(1700000000);
    std::vector<ItemSupplyProperties> stock;
    {
        engine::testing::TestHost host(seed);
        GameData* data = testsupport::RegistryInEmptyScene(host);
        data->LoadAll();
        SupplyKeeper shop;
        shop.CreateNewSupplyShop();
        // The stock is copied out because the keeper and the host both end with this block. The
        // clock override is lifted only after they are gone.
        stock = shop.mListItemSupplyProperties;
    }
    engine::WallClock::SetOverride(std::nullopt);
    return stock;
}

} // namespace

// The real registry, save and play state with the shop open, a keeper of its own per test, and the
// shipped configuration restored afterwards (a test may swap in a small set of groups).
class Supply : public RewardFixture {
protected:
    void SetUp() override {
        RewardFixture::SetUp();
        keeper().SetCurrentLevelUnlock(Static::maxLevel);
        adverts = &FakeAdvertNetwork::Install();
        adverts->videoFill = false;
        FakeAdvertNetwork::Manager();
    }
    FakeAdvertNetwork* adverts = nullptr;
    // The configuration is a process-wide singleton that outlives the test, so it is loaded again
    // here. Otherwise the groups one test swapped in would feed the draws of the next.
    void TearDown() override {
        UIConfig::Instance().Init();
        RewardFixture::TearDown();
    }

    // Returns the live list, not a copy: assigning to it changes what the next CreateNewSupplyShop
    // draws from.
    std::vector<ItemSupplyShopConfig>& groups() {
        return UIConfig::Instance().GetSupplyShopConfig().GetItemSupplyShopConfig();
    }
    std::string ShopFile() { return Static::strPathSavedData() + SupplyKeeper::kFileName; }
    std::optional<std::string> FileBytes() { return engine::ReadFile(ShopFile()); }

    SupplyKeeper shop;
};

TEST_F(Supply, ShippedGroupsGiveNineGoodsWithTheVideoGoodInItsSlot) {
    std::vector<ItemSupplyProperties> first;
    // One draw could satisfy these rules by luck, so they are checked over forty seeds. The stock
    // size is asserted first because the next line indexes into it.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        Seed(seed);
        shop.CreateNewSupplyShop();
        const auto& stock = shop.mListItemSupplyProperties;
        ASSERT_EQ(stock.size(), 9u) << "seed " << seed;
        EXPECT_EQ(stock[SupplyKeeper::kVideoSlot].TypeCurrency, ItemSupplyTypeCurrency::GoldAds);
        int discounted = 0;
        for (const ItemSupplyProperties& good : stock) {
            EXPECT_TRUE(good.IsActive);
            if (good.CostDiscount > 0)
                ++discounted;
            // Training cards take no discount, so both discounts of a stock must land on other
            // goods.
            if (good.itemSupplyType == ItemSupplyType::PilotTrainingCard) {
                EXPECT_EQ(good.CostDiscount, 0) << "seed " << seed;
            }
        }
        EXPECT_EQ(discounted, 2) << "seed " << seed;
        std::set<ITEM_NAME> pieces;
        for (const ItemSupplyProperties& good : stock)
            if (good.itemSupplyType == ItemSupplyType::ShipParts) {
                // insert reports false in second when the item is already in the set, which is how
                // a ship part offered twice shows up. Other kinds of goods are not held to this
                // rule here.
                EXPECT_TRUE(pieces.insert(good.itemName).second)
                    << ToString(good.itemName) << " offered twice, seed " << seed;
            }
        if (seed == 1)
            first = stock;
    }
    // By now forty stocks have been drawn with the same keeper. Getting the first one again shows
    // that a draw depends on the seed and not on what the keeper held before.
    Seed(1);
    shop.CreateNewSupplyShop();
    EXPECT_EQ(shop.mListItemSupplyProperties, first) << "one seed, one stock";
    // Drawing also stamps the creation time in the tracking data, which is what the refresh period
    // is measured from.
    EXPECT_EQ(data->dataKeeper->trackingData->supplyShopCreateTime, Static::CurrentTimeInSecond());
}

// Here the seed goes to the host rather than to Random directly, so this also covers what starting
// a host and loading the content does to the random sequence.
TEST(SupplySeed, TheHostsSeedRepeatsTheStockAndAnotherSeedDrawsAnother) {
    std::vector<ItemSupplyProperties> first = StockOfAFreshHost(11);
    ASSERT_EQ(first.size(), 9u);
    EXPECT_EQ(StockOfAFreshHost(11), first);
    EXPECT_NE(StockOfAFreshHost(12), first);
}

TEST_F(Supply, DiscountsTakeAShareOfWhatIsLeftOfThePrice) {
    // Exactly two goods can be discounted here: the video good and the training cards cannot.
    ItemSupplyShopConfig boosters{
        ItemSupplyType::BoostersX5,
        {SupplyGood(ITEM_NAME::DAMAGE_BOOST, 150, ItemSupplyTypeCurrency::Gold, ItemSupplyType::BoostersX5),
         SupplyGood(ITEM_NAME::SHIELD_BOOST, 99, ItemSupplyTypeCurrency::Crystal,
                    ItemSupplyType::BoostersX5)}};
    // Six cards, two boosters and one video good make exactly nine, so each good is in the stock
    // whatever the seed and only the discounts vary.
    ItemSupplyShopConfig cards{ItemSupplyType::PilotTrainingCard, {}};
    for (int i = 0; i < 6; ++i)
        cards.listItemSupplyProperties.push_back(SupplyGood(ITEM_NAME::TRAINING_CARD, 30,
                                                            ItemSupplyTypeCurrency::Crystal,
                                                            ItemSupplyType::PilotTrainingCard));
    ItemSupplyShopConfig video{ItemSupplyType::GoldAds,
                               {SupplyGood(ITEM_NAME::GOLD_SMALL_AMOUNT, 10, ItemSupplyTypeCurrency::GoldAds,
                                           ItemSupplyType::GoldAds, 500)}};
    groups() = {video, boosters, cards};

    // Sets keep the distinct discounts seen over the sweep, so the later comparison fails both on
    // an unexpected amount and on one that never comes up.
    std::set<int> off150, off99;
    for (uint32_t seed = 1; seed <= 60; ++seed) {
        Seed(seed);
        shop.CreateNewSupplyShop();
        const auto& stock = shop.mListItemSupplyProperties;
        ASSERT_EQ(stock.size(), 9u);
        ASSERT_EQ(stock[SupplyKeeper::kVideoSlot].itemName, ITEM_NAME::GOLD_SMALL_AMOUNT);
        for (const ItemSupplyProperties& good : stock) {
            if (good.itemName == ITEM_NAME::DAMAGE_BOOST)
                off150.insert(good.CostDiscount);
            else if (good.itemName == ITEM_NAME::SHIELD_BOOST)
                off99.insert(good.CostDiscount);
            else
                EXPECT_EQ(good.CostDiscount, 0) << ToString(good.itemName);
        }
    }
    // The shares are 20, 40 and 60 percent, with fractions dropped: 99 gives 19.8, 39.6 and 59.4,
    // stored as 19, 39 and 59. Zero is absent from both sets because two discounts and two
    // eligible goods mean that each is always discounted.
    EXPECT_EQ(off150, (std::set<int>{30, 60, 90}));
    EXPECT_EQ(off99, (std::set<int>{19, 39, 59}));

    // A discount the group already gives stays; the new one applies to the rest of the price. A video
    // group's good sold for gold is discounted like any other.
    boosters.listItemSupplyProperties[0].CostDiscount = 50;
    video.listItemSupplyProperties.push_back(
        SupplyGood(ITEM_NAME::FREE_REVIVE, 200, ItemSupplyTypeCurrency::Gold, ItemSupplyType::GoldAds));
    // One card makes room for the second video good, which keeps the total at nine: two video
    // goods, two boosters and five cards.
    cards.listItemSupplyProperties.pop_back();
    groups() = {video, boosters, cards};
    std::set<int> offRest, offGoldVideo;
    for (uint32_t seed = 1; seed <= 80; ++seed) {
        Seed(seed);
        shop.CreateNewSupplyShop();
        for (const ItemSupplyProperties& good : shop.mListItemSupplyProperties) {
            if (good.itemName == ITEM_NAME::DAMAGE_BOOST)
                offRest.insert(good.CostDiscount);
            if (good.itemName == ITEM_NAME::FREE_REVIVE)
                offGoldVideo.insert(good.CostDiscount);
        }
    }
    // With 50 already off 150, the share is taken from the remaining 100: 20, 40 or 60 more gives
    // 70, 90 or 110. The plain 50 appears because three goods now compete for two discounts, so
    // one is passed over in each draw. The same reason puts 0 in the set for the revive, whose 200
    // otherwise gives 40, 80 or 120.
    EXPECT_EQ(offRest, (std::set<int>{50, 70, 90, 110}));
    EXPECT_EQ(offGoldVideo, (std::set<int>{0, 40, 80, 120}));
}

TEST_F(Supply, StockSurvivesTheFileAndIsReadBackUntilTheNextRefresh) {
    Seed(7);
    shop.LoadContent();
    ASSERT_EQ(shop.mListItemSupplyProperties.size(), 9u) << "a first visit draws a stock";
    std::optional<std::string> bytes = FileBytes();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->find('{'), std::string::npos) << "the stock is stored scrambled";
    EXPECT_EQ(SaveLoad::LoadText(Static::strPathSavedData(), SupplyKeeper::kFileName).empty(), false);

    // A separate keeper starts with no stock in memory, so what it shows after LoadContent must
    // have come from the file. A redraw would also have changed the bytes compared below.
    SupplyKeeper later;
    later.LoadContent();
    EXPECT_EQ(later.mListItemSupplyProperties, shop.mListItemSupplyProperties);
    EXPECT_EQ(later.indexItemSupplySlect, shop.indexItemSupplySlect);
    EXPECT_EQ(FileBytes(), bytes) << "a stored stock that is not due is not redrawn";

    // Plain JSON reads as well.
    ASSERT_TRUE(SaveLoad::SaveText(Static::strPathSavedData(), SupplyKeeper::kFileName, shop.ToJson()));
    SupplyKeeper plain;
    EXPECT_TRUE(plain.LoadSupplyShop());
    EXPECT_EQ(plain.mListItemSupplyProperties, shop.mListItemSupplyProperties);

    // Past the refresh period a new stock is drawn and stored.
    engine::WallClock::Advance(Static::resetSupplyShopTime + 1);
    later.RefreshSupplyShopCreateNewData();
    EXPECT_NE(FileBytes(), bytes);
    SupplyKeeper fresh;
    EXPECT_TRUE(fresh.LoadSupplyShop());
    EXPECT_EQ(fresh.mListItemSupplyProperties, later.mListItemSupplyProperties);
}

TEST_F(Supply, ADamagedFileGivesAFreshStock) {
    const std::string folder = Static::strPathSavedData();
    keeper().CreateNewSupplyShopTime(); // not due: only the file can give the stock
    // Each text carries one fault. Item 20 is used in the two price cases so that the price alone
    // is what spoils them, while 99 lies outside the item list.
    const std::string outOfRange = R"({"mListItemSupplyProperties":[{"itemName":99,"Cost":10}]})";
    const std::string negative = R"({"mListItemSupplyProperties":[{"itemName":20,"Cost":-500}]})";
    // This is well-formed JSON, so the parser accepts it, but the value cannot be held in an int
    // and has to be caught when it is converted.
    const std::string huge = R"({"mListItemSupplyProperties":[{"itemName":20,"Cost":3.9e73}]})";
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    // The cases fail at different depths: the first bypasses SaveText and so lacks its framing,
    // others are framed but do not decode, and the rest decode to JSON with unusable values. Plain
    // JSON is a readable form, so those texts do reach the field checks.
    const Case cases[] = {
        {"not framed", [&] { engine::WriteFileAtomic(ShopFile(), "garbage", nullptr); }},
        {"not a scramble", [&] { SaveLoad::SaveText(folder, SupplyKeeper::kFileName, "12,5,x"); }},
        {"wrong kinds",
         [&] {
             SaveLoad::SaveText(folder, SupplyKeeper::kFileName, R"({"mListItemSupplyProperties":"x"})");
         }},
        {"item outside the list", [&] { SaveLoad::SaveText(folder, SupplyKeeper::kFileName, outOfRange); }},
        {"negative price",
         [&] { SaveLoad::SaveText(folder, SupplyKeeper::kFileName, Static::Encrypt(negative)); }},
        {"number beyond an int",
         [&] { SaveLoad::SaveText(folder, SupplyKeeper::kFileName, Static::Encrypt(huge)); }},
        {"index beyond an int",
         [&] { SaveLoad::SaveText(folder, SupplyKeeper::kFileName, R"({"indexItemSupplySlect":1e10})"); }},
        {"scramble beyond any byte",
         [&] { SaveLoad::SaveText(folder, SupplyKeeper::kFileName, "39777777777777777777777777777777777"); }},
        {"missing", [&] { std::filesystem::remove(ShopFile()); }},
    };
    // The writes are deferred in functions because the cases share one file and each iteration
    // ends with a good stock stored in it. Each fault has to be put there just before its own
    // read, and the last case removes what the one before it left.
    for (const Case& c : cases) {
        c.write();
        int gold = keeper().Gold();
        SupplyKeeper reader;
        reader.LoadContent();
        EXPECT_EQ(reader.mListItemSupplyProperties.size(), 9u) << c.what;
        EXPECT_EQ(keeper().Gold(), gold) << c.what;
        SupplyKeeper again;
        // LoadSupplyShop only reads, so success here means that LoadContent replaced the damaged
        // file instead of just filling its own memory.
        EXPECT_TRUE(again.LoadSupplyShop()) << c.what << ": the fresh stock was stored";
        EXPECT_EQ(again.mListItemSupplyProperties, reader.mListItemSupplyProperties) << c.what;
    }
}

TEST_F(Supply, APurchaseIsPaidBeforeItIsGrantedAndARefusedOneChangesNothing) {
    ItemSupplyShopConfig boosters{ItemSupplyType::BoostersX5, {}};
    boosters.listItemSupplyProperties = {
        SupplyGood(ITEM_NAME::DAMAGE_BOOST, 1000, ItemSupplyTypeCurrency::Gold, ItemSupplyType::BoostersX5,
                   5),
        SupplyGood(ITEM_NAME::SHIELD_BOOST, 5, ItemSupplyTypeCurrency::Crystal, ItemSupplyType::BoostersX5,
                   5)};
    // The list is set by hand, so the slots are known: 0 costs more gold than the player has, and
    // 1 costs 5 - 2 = 3 crystals. The balances are asserted below because the refusal and the sale
    // both depend on them.
    shop.mListItemSupplyProperties = boosters.listItemSupplyProperties;
    shop.mListItemSupplyProperties[1].CostDiscount = 2;
    ASSERT_TRUE(shop.SaveSupplyShopData());
    std::optional<std::string> bytes = FileBytes();
    ASSERT_GE(keeper().Crystal(), 3);
    ASSERT_LT(keeper().Gold(), 1000);

    int gold = keeper().Gold(), crystal = keeper().Crystal();
    // Clears the recorded spend events, so the checks on them cover only the purchases made from
    // here on.
    ResetCounts();
    EXPECT_FALSE(shop.BuyItemSupply(0));
    EXPECT_FALSE(shop.BuyItemSupply(9)) << "no such slot";
    EXPECT_EQ(keeper().Gold(), gold);
    EXPECT_EQ(keeper().BoosterGunCount(), 0);
    EXPECT_TRUE(shop.mListItemSupplyProperties[0].IsActive);
    EXPECT_TRUE(spent.empty()) << "a refused payment is not reported as a spend";
    EXPECT_EQ(FileBytes(), bytes) << "a refused purchase writes nothing";

    EXPECT_TRUE(shop.BuyItemSupply(1));
    EXPECT_EQ(keeper().Crystal(), crystal - 3);
    EXPECT_EQ(keeper().BoosterShieldCount(), 5);
    // The reported amount is the discounted price, 3, and not the listed 5.
    EXPECT_EQ(spent[EventID::NOTI_SPEND_CRYSTAL], std::vector<float>{3});
    EXPECT_FALSE(shop.BuyItemSupply(1)) << "sold once per stock";
    EXPECT_EQ(keeper().BoosterShieldCount(), 5);
    // The sold mark has to reach the file as well. If it stayed in memory, reloading the shop
    // would offer the good again.
    SupplyKeeper stored;
    ASSERT_TRUE(stored.LoadSupplyShop());
    EXPECT_FALSE(stored.mListItemSupplyProperties[1].IsActive);
}

TEST_F(Supply, HomeScreenShowsTheBestAffordableSaleElseTheFirstAffordableGood) {
    using C = ItemSupplyTypeCurrency;
    auto& stock = shop.mListItemSupplyProperties;
    stock = {SupplyGood(ITEM_NAME::DAMAGE_BOOST, 1000000, C::Gold, ItemSupplyType::BoostersX5),
             SupplyGood(ITEM_NAME::SHIELD_BOOST, 10, C::Gold, ItemSupplyType::BoostersX5),
             SupplyGood(ITEM_NAME::GOLD_SMALL_AMOUNT, 10, C::GoldAds, ItemSupplyType::GoldAds),
             SupplyGood(ITEM_NAME::FREE_REVIVE, 10, C::Gold, ItemSupplyType::FreeRevive),
             SupplyGood(ITEM_NAME::SUPPLY_BOX, 10, C::Gold, ItemSupplyType::ClassicBox)};
    // Sales are ranked by percentage: slot 0 is 90 percent off, slot 2 is 80, and slots 3 and 4
    // are both 40. Slot 0 still costs 100000 after its discount, more than the player has, so it
    // must be skipped despite ranking first.
    stock[0].CostDiscount = 900000; // the best sale, but not affordable
    stock[2].CostDiscount = 8;      // a video good: shown only while a video is ready
    stock[3].CostDiscount = 4;
    stock[4].CostDiscount = 4; // a tie keeps the earlier good

    shop.SelectItemSupplyInHome();
    EXPECT_EQ(shop.indexItemSupplySlect, 3);
    EXPECT_EQ(Static::itemNameSupplyInHome, ITEM_NAME::FREE_REVIVE);
    EXPECT_EQ(Static::itemNameSupplyInHomeSale, 40);

    // With a video ready, slot 2 becomes a candidate and its 8 off 10, or 80 percent, beats the 40
    // of slot 3. Readiness is switched off again so that the next step cannot pick it.
    adverts->SetVideoReady(true);
    shop.SelectItemSupplyInHome();
    EXPECT_EQ(shop.indexItemSupplySlect, 2);
    EXPECT_EQ(Static::itemNameSupplyInHomeSale, 80);
    adverts->SetVideoReady(false);

    for (auto& good : stock)
        good.CostDiscount = 0;
    shop.SelectItemSupplyInHome();
    EXPECT_EQ(shop.indexItemSupplySlect, 1) << "no sale: the first affordable good";
    EXPECT_EQ(Static::itemNameSupplyInHomeSale, 0);

    // Sold goods are no candidates, even when affordable. With none left the index is -1, so code
    // that uses it as a position in the stock must check it first.
    for (auto& good : stock)
        good.IsActive = false;
    shop.SelectItemSupplyInHome();
    EXPECT_EQ(shop.indexItemSupplySlect, -1);
    EXPECT_EQ(Static::itemNameSupplyInHome, ITEM_NAME::NONE_ITEM);
}
