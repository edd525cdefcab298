// The match controller's rules: ratings, the share of a lost level, coins, power-up drops, the level
// chosen, and the background map.
#include "MatchScene.h"

#include "match/BGInGame.h"
#include "ships/craft/ShipController.h"
#include "ships/pickups/Coin.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupDefeat.h"

#include "engine/io/ContentError.h"
#include "engine/io/SettingsStore.h"
#include "engine/object/GameObject.h"

#include "support/LevelScene.h"

#include <algorithm>

using namespace engine;

namespace {
// Only the number of enemies matters to these tests, as the total that live ones are measured
// against; the entries themselves stay at their defaults.
GameWave Wave(WaveType type, bool timed, int enemies, const std::string& formation = "F_Line5") {
    GameWave wave;
    wave.waveType = type;
    wave.timeLimiting = timed;
    wave.formationName = formation;
    wave.enemies->resize(static_cast<size_t>(enemies));
    return wave;
}
} // namespace

TEST_F(MatchScene, AWaveIsRatedByItsClock) {
    struct Case {
        WaveType type;
        bool timed;
        float clock;
        int rating;
    };
    // Both limits belong to the better rating: 15 s is still 1 and 22 s still 2, while 22.01 s
    // falls to 3. At 40 s a Meteor wave, a mini-boss wave and a wave without a time limit are all
    // rated 1.
    const Case cases[] = {{WaveType::Formation, true, 15.0f, 1},  {WaveType::Formation, true, 22.0f, 2},
                          {WaveType::Formation, true, 22.01f, 3}, {WaveType::Meteor, true, 40, 1},
                          {WaveType::Formation, false, 40, 1},    {WaveType::MiniBoss, true, 40, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        GameController& match = Match();
        match.waveLists = {Wave(c.type, c.timed, 5)};
        match.currentWaveIndex = 0;
        // The counts add up over a level, so they are cleared for each case.
        match.greatRatingCount = match.coolRatingCount = 0;
        match.waveTimer = c.clock;
        EXPECT_EQ(match.StopWaveTiming(), c.rating);
        // A great wave counts as cool too: 15 s raises both counts, 22 s only the cool one, 22.01
        // s neither.
        EXPECT_EQ(match.greatRatingCount, c.rating == 1);
        EXPECT_EQ(match.coolRatingCount, c.rating <= 2);
    }
}

TEST_F(MatchScene, ALostLevelReportsTheShareDone) {
    struct Case {
        const char* what;
        std::string formation;
        int enemiesInWave;
        int live;
        float bossHealth; // of a live Boss body; < 0: none
        float share;
    };
    // The share is the waves done plus the part done of the current one, over all waves. Six of
    // ten gone in wave 3 gives (2 + 0.6) / 8 = 0.325; a boss at 90 % gives (7 + 0.1) / 8 = 0.8875.
    // An empty wave or a missing boss adds nothing: 2 / 8 and 7 / 8.
    const Case cases[] = {
        {"wave 3 of 8, 6 of 10 gone", "F_Line5", 10, 4, -1, 0.325f},
        {"boss wave at 90 %", "B_Single", 1, 0, 0.9f, 0.8875f},
        {"a wave with no enemies", "F_Line5", 0, 0, -1, 0.25f},
        {"a boss wave whose boss is not in play", "B_Single", 1, 1, -1, 0.875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameController& match = Match();
        ClearLive();
        // A copy, because currentLevel points at the registry's own record and renumbering that
        // would change level 1 itself.
        auto level = std::make_shared<Level>(*match.currentLevel);
        level->levelNumber = 2; // level 1 cannot be lost
        match.currentLevel = level;
        bool bossWave = c.formation == "B_Single";
        match.waveLists.assign(8, Wave(WaveType::Formation, true, c.enemiesInWave, c.formation));
        // The index counts from 0, so 7 is the eighth and last wave and 2 is the third.
        match.currentWaveIndex = bossWave ? 7 : 2;
        for (int i = 0; i < c.live; ++i)
            Body("Worker1", EnemyType::Creep);
        if (c.bossHealth >= 0) {
            // The type given to the body makes it the boss, not its record, so a Worker1 serves.
            BaseEnemy* boss = Body("Worker1", EnemyType::Boss);
            boss->health.SetMaxHealth(1000);
            boss->health.SetHealth(1000 * c.bossHealth);
        }
        match.GameLose();
        EXPECT_FALSE(match.isWon);
        EXPECT_NEAR(UINaviInGame::Instance()->popupLose->curPercent, c.share, 1e-6);
        // Put back so that the false seen in the next case comes from that case's GameLose.
        match.isWon = true;
    }
}

TEST_F(MatchScene, DyingWhereTheLevelCannotBeLostRevivesAtOnce) {
    GameController& match = Match();
    ShipController* ship = match.PlayerShip();
    ASSERT_NE(ship, nullptr);
    // Level 1 cannot be lost; nor a level whose last wave has no enemy left.
    for (int levelNumber : {1, 2}) {
        SCOPED_TRACE(levelNumber);
        ClearLive();
        auto level = std::make_shared<Level>(*match.currentLevel);
        level->levelNumber = levelNumber;
        match.currentLevel = level;
        // Index 1 of two waves is the last one. With the live list emptied above, level 2 has
        // nothing left to beat, which is what spares it the loss.
        match.waveLists.assign(2, Wave(WaveType::Formation, true, 5));
        match.currentWaveIndex = 1;
        ship->isDead = true;
        match.GameLose();
        EXPECT_TRUE(match.isWon);
        host.StepSeconds(1.1); // the revive brings the ship back in a second
        EXPECT_FALSE(ship->isDead);
        EXPECT_FALSE(UINaviInGame::Instance()->popupDieCountDown->activeSelf()) << "no offer, no loss";
    }
}

TEST_F(MatchScene, GoldDropsAsCoinsLargestFirst) {
    struct Case {
        EnemyType type;
        int gold;
        std::vector<int> coins;
    };
    // Each coin is the largest that still fits: 1385 - 1250 leaves 135, too little for a 250, so
    // two 50s leave 35, three 10s leave 5, and one 5 ends it. A Boss adds seven coins of 1
    // whatever it carries, even with no gold.
    const Case cases[] = {{EnemyType::Creep, 1385, {1250, 50, 50, 10, 10, 10, 5}},
                          {EnemyType::Boss, 1385, {1250, 50, 50, 10, 10, 10, 5, 1, 1, 1, 1, 1, 1, 1}},
                          {EnemyType::Boss, 0, {1, 1, 1, 1, 1, 1, 1}},
                          {EnemyType::Creep, 0, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gold);
        GameController& match = Match();
        // The coins of the case before would be counted again. The loop relies on RemoveDropItem
        // taking the item out of the list.
        while (!match.items.empty())
            match.RemoveDropItem(match.items.back().get());
        BaseEnemy* body = Body("Worker1", c.type);
        body->goldCarry = c.gold;
        match.DropGold(body, {0, 2, 0});
        // The carried gold is used up by the drop, so a second call could not pay it out again.
        EXPECT_EQ(body->goldCarry, 0);
        std::vector<int> values;
        for (const auto& item : match.items) {
            auto* coin = dynamic_cast<Coin*>(item.get());
            ASSERT_NE(coin, nullptr);
            EXPECT_EQ(coin->itemName, "Coin");
            // The object's name tells the coin's look: Coin4 for 1250, Coin3 for 250, Coin2 for
            // 50, and Coin1 shared by 10, 5 and 1. The itemName is the same for all.
            int digit = coin->coinValue == 1250  ? 4
                        : coin->coinValue == 250 ? 3
                        : coin->coinValue == 50  ? 2
                                                 : 1;
            EXPECT_EQ(coin->gameObject()->name(), "Coin" + std::to_string(digit));
            values.push_back(coin->coinValue);
        }
        // Compared in list order, so this checks largest first as well as the amounts.
        EXPECT_EQ(values, c.coins);
    }
}

TEST_F(MatchScene, PowerUpsDropByChanceAndWholeWeights) {
    GameController& match = Match();
    ShipController* ship = match.PlayerShip();
    ASSERT_NE(ship, nullptr);
    // Drops for one kill in a wave of ten with `live` bodies still listed, the victim being the
    // last of them, and returns how many items came. Old items are removed first so that the count
    // is this drop's own.
    auto dropAfterKill = [&](int live, float chance) {
        while (!match.items.empty())
            match.RemoveDropItem(match.items.back().get());
        ClearLive();
        match.waveLists = {Wave(WaveType::Formation, true, 10)};
        match.currentWaveIndex = 0;
        BaseEnemy* victim = nullptr;
        for (int i = 0; i < live; ++i)
            victim = Body("Worker1", EnemyType::Creep);
        match.currentPowerUpDropRate = chance;
        match.DropItem(victim, {0, 2, 0});
        return match.items.size();
    };
    EXPECT_EQ(dropAfterKill(5, 1000), 1u) << "a sure chance with whole weights drops a pick-up";
    // A won draw puts the chance back to its start.
    EXPECT_FLOAT_EQ(match.currentPowerUpDropRate, match.defaultPowerUpDropRate);
    // Two live of ten means 80 % cleared, which stops even a sure chance; the five live above are
    // only 50 %.
    EXPECT_EQ(dropAfterKill(2, 1000), 0u) << "a wave 80 % cleared drops nothing";
    EXPECT_EQ(dropAfterKill(5, 0), 0u) << "the chance must beat the draw";

    // Only the gun and the shield on offer, the ship at full power and shielded: nothing to drop, yet
    // the chance goes back to its start.
    match.levelDropItems.erase(std::remove_if(match.levelDropItems.begin(), match.levelDropItems.end(),
                                              [](const LevelDropItem& d) {
                                                  // Everything but these two is taken off the level's
                                                  // list, and the ship's state set below then rules
                                                  // out both.
                                                  return d.itemName != "ItemGunUpgrade" &&
                                                         d.itemName != "ItemShield";
                                              }),
                               match.levelDropItems.end());
    ship->currentPowerUp = ship->maxPowerUp;
    ship->shielding = true;
    EXPECT_EQ(dropAfterKill(5, 1000), 0u);
    // The chance was set to 1000, so finding the default here shows that the draw was won although
    // no item came of it.
    EXPECT_FLOAT_EQ(match.currentPowerUpDropRate, match.defaultPowerUpDropRate);
}

TEST_F(MatchScene, ALevelTheTableLacksIsAContentError) {
    EXPECT_THROW(Match().LoadLevel(500), ContentError);
}

TEST(MatchLevelChoice, LevelOneFollowsInUseLevelAndAnUnknownChoicePlaysLevelOne) {
    // Each pair is the stored choice and the registry key it should load. Only 1 selects record
    // 1002; 0, 5 and -1 all play record 1.
    for (auto [choice, played] : {std::pair{0, 1}, std::pair{1, 1002}, std::pair{5, 1}, std::pair{-1, 1}}) {
        SCOPED_TRACE(choice);
        engine::testing::TestHost host;
        // The choice must be stored before the level opens, since the load reads it. That is why
        // this test makes its own host instead of using the fixture, whose level is already
        // loaded.
        SettingsStore::SetInt("inuselevel", choice);
        testsupport::OpenLevel(host, 1);
        EXPECT_EQ(GameController::Instance()->currentLevel.get(), GameData::Instance()->levels[played].get());
        // Record 1002 also calls itself level 1, so the pointer check above is what tells the two
        // apart.
        EXPECT_EQ(GameController::Instance()->currentLevel->levelNumber, 1);
    }
}

TEST_F(MatchScene, TheCampaignMapFollowsTheLevelsPlayed) {
    BGInGame* bg = BGInGame::Instance();
    ASSERT_NE(bg, nullptr);
    ASSERT_EQ(bg->maps.size(), 3u);
    struct Case {
        int level, storedMap, storedLevel;
        int map, lvlmap;
    };
    // Eight levels past the stored one brings the next map: 9 after 1 goes from map 2 to 3, and 17
    // after 9 wraps from 3 to 1. Level 12 after 9 changes nothing. Level 6, below the stored 9,
    // ends on map 2 with the mark back at 1, and a stored map of 7 ends on map 3.
    const Case cases[] = {{1, 1, 1, 1, 1},   {9, 2, 1, 3, 9}, {12, 3, 9, 3, 9},
                          {17, 3, 9, 1, 17}, {6, 1, 9, 2, 1}, {12, 7, 9, 3, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        SettingsStore::SetInt("bgmapid", c.storedMap);
        SettingsStore::SetInt("lvlmap", c.storedLevel);
        // Start works from the two stored settings and this level, so all three are set before it
        // is called.
        UINaviInGame::Instance()->curLevel = c.level;
        for (const auto& map : bg->maps)
            map->SetActive(false); // as a new scene has them
        bg->Start();
        EXPECT_EQ(bg->CurrentMapId(), c.map);
        EXPECT_EQ(SettingsStore::GetInt("lvlmap"), c.lvlmap);
        int shown = 0;
        for (const auto& map : bg->maps)
            shown += map->activeSelf();
        EXPECT_EQ(shown, 1);
        // Map ids count from 1, the list from 0.
        EXPECT_TRUE(bg->maps[static_cast<size_t>(c.map - 1)]->activeSelf());
    }
    // Stepping wraps at both ends: 3 goes on to 1, and 1 goes back to 3.
    bg->currentMapId = 3;
    bg->NextMap();
    EXPECT_EQ(bg->CurrentMapId(), 1);
    bg->PrevMap();
    EXPECT_EQ(bg->CurrentMapId(), 3);
}
