/*
 * Walks the loaded tables and throws a content error at the first broken reference, so one run
 * reports one fault. CheckTables goes from formations to levels to evolve chains and ends with the
 * records the game cannot start without. Its helpers look up enemies and drop items without
 * testing the result, so each runs only after the loop that proved those names exist. CheckBalance
 * covers the difficulty rows and then passes the declared boss keys to CheckBossScaling. Nothing
 * is changed or repaired in the data, and a normal return means that the checks passed.
 */
#include "data/content/ContentCheck.h"

#include "data/GameData.h"
#include "data/content/BossScalingKeys.h"

#include "engine/formats/ParseNumber.h"
#include "engine/io/ContentError.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

namespace {
// Since this never returns, callers may use a looked-up pointer right after the test that calls
// it. A message reads like: Data/levels.txt: level 3 wave 0: key "fn": no formation "X".
[[noreturn]] void Fail(std::string_view file, const std::string& record, std::string_view key,
                       const std::string& problem) {
    throw engine::ContentError(fmt::format("Data/{}: {}: key \"{}\": {}", file, record, key, problem));
}

bool ParseWhole(std::string_view text, int& value) {
    auto parsed = engine::ParseNumber<int>(text);
    // On failure value keeps what it held, so callers must go by the returned bool.
    if (parsed)
        value = *parsed;
    return parsed.has_value();
}

// Campaign levels are numbered from 1; the table also holds alternative first levels from 1000 up and
// the try-ship mode's levels below 0.
bool IsCampaignLevel(int number) {
    // 999 is the last campaign number; 0, -1 and 1000 are all outside, so neither the gap check
    // nor the balance check looks at them.
    return number >= 1 && number < 1000;
}

// Names that the game's code asks for directly.
constexpr const char* kRequiredEnemies[] = {"Hoarder"};
constexpr const char* kRequiredPaths[] = {"TD_1", "MinibossFlightPath"};

void CheckFormation(const Formation& formation) {
    std::string record = fmt::format("formation \"{}\"", formation.formationName);
    // Check point ids are tested only for floating formations; in the other types an id that
    // points nowhere is let through.
    bool floating = formation.formationType == FormationType::Floating;
    int checkPoints = static_cast<int>(formation.spawnCheckPoints.size());
    for (size_t i = 0; i < formation.enemyList.size(); ++i) {
        const auto& slot = formation.enemyList[i];
        std::string where = fmt::format("{} slot {}", record, i);
        int column = 0, row = 0;
        // The two numbers are thrown away here; the call only proves that the slot id can be
        // split, with no limit on column or row.
        if (!ContentCheck::ParsePair(slot.slotId, column, row))
            Fail("formations.txt", where, "si", "\"" + slot.slotId + "\" is not \"x.y\"");
        if (slot.entryType == EntryType::CarrierEntry) {
            int carrier = 0, group = 0;
            // The order of these tests matters: carrier is proved to be in range before it indexes
            // carrierEntries to get the group count. With two carrier entries of three groups
            // each, "1.2" passes, while "2.0" and "1.3" fail.
            if (!ContentCheck::ParsePair(slot.entryId, carrier, group) || carrier < 0 ||
                carrier >= static_cast<int>(formation.carrierEntries.size()) || group < 0 ||
                group >= static_cast<int>(formation.carrierEntries[carrier].entryGroups.size()))
                Fail("formations.txt", where, "ei", "\"" + slot.entryId + "\" names no carrier entry group");
        }
        // These two entry types need a second path point; for the others a single point is enough.
        bool leaps = slot.entryType == EntryType::LeapEntry || slot.entryType == EntryType::InLoopEntry;
        if (slot.enemyPath.empty() || (leaps && slot.enemyPath.size() < 2))
            Fail("formations.txt", where, "ep",
                 leaps ? "a leap or in-loop entry needs a path of at least 2 points"
                       : "the path has no point");
        // -1 stands for no check point and passes. With 3 check points the valid ids are 0 to 2,
        // so 3 fails.
        if (floating && slot.spawnCheckPointId != -1 &&
            (slot.spawnCheckPointId < 0 || slot.spawnCheckPointId >= checkPoints))
            Fail("formations.txt", where, "spi",
                 fmt::format("check point {} is not in \"sp\"", slot.spawnCheckPointId));
    }
    for (size_t g = 0; g < formation.obstacleObjects.size(); ++g) {
        const ObstacleObject& group = formation.obstacleObjects[g];
        std::set<int> ids;
        // All node ids of the group are gathered before any pair is read, so a pair may name nodes
        // in either order. Ids belong to their own group: a pair cannot join nodes of two groups.
        for (const ObstacleNode& node : group.obstacleNodes)
            ids.insert(node.nodeId);
        for (const std::string& pair : group.pairNodes) {
            int a = 0, b = 0;
            // With node ids 1, 2 and 5, "1.5" passes and "1.3" fails, because 3 is not in the set.
            if (!ContentCheck::ParsePair(pair, a, b) || !ids.contains(a) || !ids.contains(b))
                Fail("formations.txt", fmt::format("{} obstacle {}", record, g), "pn",
                     "\"" + pair + "\" is not two node ids of the group joined by \".\"");
        }
    }
    if (floating) {
        for (size_t i = 0; i < formation.carrierEntries.size(); ++i) {
            const auto& id = formation.carrierEntries[i].spawnCheckPointId;
            int point = 0;
            // Here the id is held as text, so it must parse before its range is tested; the range
            // is the same as for slots, with -1 again allowed.
            if (!ParseWhole(id, point) || (point != -1 && (point < 0 || point >= checkPoints)))
                Fail("formations.txt", fmt::format("{} entry {}", record, i), "sid",
                     "\"" + id + "\" is not a check point of \"sp\"");
        }
    }
}
// A wave ends when its last body leaves play: a wave with no body would never end, and a boss
// wave needs the boss that its fight is about.
void CheckWaveBodies(const GameData& data, const Formation& formation, const LevelWave& wave,
                     const std::string& record) {
    bool anyBody = false, anyBoss = false;
    for (const auto& slot : formation.enemyList) {
        const std::string* name = wave.enemyBinds.Find(slot.placeHolder);
        // A placeholder bound to "Empty" leaves its slot without an enemy, so it counts neither as
        // a body nor as a boss.
        if (!name || *name == "Empty")
            continue;
        anyBody = true;
        // Find is used without a null test: CheckTables has already rejected every bound name that
        // is neither "Empty" nor in the enemy table. Calling this function before that loop would
        // dereference null.
        EnemyType type = (*data.enemies.Find(*name))->enemyType;
        anyBoss = anyBoss || type == EnemyType::Boss || type == EnemyType::MiniBoss;
    }
    bool anyNode = false;
    // Obstacle nodes count as bodies too, so a wave made of obstacles alone is accepted.
    for (const auto& group : formation.obstacleObjects)
        anyNode = anyNode || !group.obstacleNodes.empty();
    if (!anyBody && !anyNode)
        Fail("levels.txt", record, "b",
             "no slot of formation \"" + formation.formationName + "\" gets an enemy");
    // Either kind of boss satisfies either wave type. A boss wave holding only obstacle nodes gets
    // past the test above and is stopped here.
    if ((wave.waveType == WaveType::Boss || wave.waveType == WaveType::MiniBoss) && !anyBoss)
        Fail("levels.txt", record, "wt", "a boss or mini-boss wave without a boss or mini-boss enemy");
}

// The drop pick counts whole weights: a level whose weights are all below 1 never drops anything.
void CheckDropWeights(const GameData& data, const Level& level, int number) {
    // A level that lists no drops is valid; the weight rule applies only once there is something
    // to pick.
    if (level.levelDropItems.empty())
        return;
    for (const auto& item : level.levelDropItems) {
        // The item's own dropRate counts only with useCustom set; otherwise the drop table's rate
        // is used. That lookup is not tested for null, so CheckTables must have proved the item
        // ids of this level first.
        float weight = item.useCustom ? item.dropRate : (*data.dropItems.Find(item.itemId))->itemDropRate;
        // Weights are judged one by one and not summed: two items of 0.6 fail although they add up
        // to 1.2, while a single item of 1.0 is enough to pass.
        if (weight >= 1)
            return;
    }
    Fail("levels.txt", fmt::format("level {}", number), "dr",
         "every drop weight is below 1, so nothing ever drops");
}
} // namespace

bool ContentCheck::ParsePair(std::string_view text, int& first, int& second) {
    auto dot = text.find('.');
    // The split is at the first dot, so "12.3" gives 12 and 3. first may already be written when
    // the second half fails, as with "12.x", so both outputs hold a result only when this returns
    // true.
    return dot != std::string_view::npos && ParseWhole(text.substr(0, dot), first) &&
           ParseWhole(text.substr(dot + 1), second);
}

void ContentCheck::CheckTables(const GameData& data) {
    for (const auto& [name, formation] : data.formations)
        CheckFormation(*formation);

    for (const auto& [number, level] : data.levels) {
        for (size_t w = 0; w < level->levelWaves.size(); ++w) {
            const auto& wave = level->levelWaves[w];
            std::string record = fmt::format("level {} wave {}", number, w);
            const auto* formation = data.formations.Find(wave.formationName);
            // This must come before the slot loop and CheckWaveBodies, which both dereference
            // formation.
            if (!formation)
                Fail("levels.txt", record, "fn", "no formation \"" + wave.formationName + "\"");
            // Every bind is checked, even one whose placeholder no slot of the formation uses.
            for (const auto& [placeholder, enemy] : wave.enemyBinds)
                if (enemy != "Empty" && !data.enemies.ContainsKey(enemy))
                    Fail("levels.txt", record, "b", "no enemy \"" + enemy + "\"");
            // The opposite direction: each slot must have a bind, even if that bind is "Empty".
            for (const auto& slot : (*formation)->enemyList)
                if (!wave.enemyBinds.ContainsKey(slot.placeHolder))
                    Fail("levels.txt", record, "b",
                         fmt::format("placeholder {} of formation \"{}\" is not bound", slot.placeHolder,
                                     wave.formationName));
            // Runs last for the wave because it relies on the bound names having been found in the
            // enemy table.
            CheckWaveBodies(data, **formation, wave, record);
        }
        if (level->levelWaves.empty())
            Fail("levels.txt", fmt::format("level {}", number), "lw", "the level has no wave");
        // An unknown item id has to be caught here, before CheckDropWeights reads the rate of that
        // item.
        for (size_t d = 0; d < level->levelDropItems.size(); ++d) {
            const auto& id = level->levelDropItems[d].itemId;
            if (!data.dropItems.ContainsKey(id))
                Fail("levels.txt", fmt::format("level {} drop item {}", number, d), "id",
                     "no drop item \"" + id + "\"");
        }
        CheckDropWeights(data, *level, number);
    }

    for (const auto& [name, enemy] : data.enemies) {
        std::string record = fmt::format("enemy \"{}\"", name);
        // The set starts with the enemy itself, so one that evolves into itself is caught on the
        // first step.
        std::set<std::string> seen{name};
        const Enemy* current = enemy.get();
        // Follows evolveTo until an enemy that cannot evolve. The chain is walked afresh from
        // every enemy, so a loop is found wherever it is entered.
        while (current->EvolveAble()) {
            const auto* next = data.enemies.Find(current->evolveTo);
            // A missing target is reported under the enemy that names it, which may be further
            // down the chain than the one the walk began with.
            if (!next)
                Fail("enemies.txt", fmt::format("enemy \"{}\"", current->enemyName), "e",
                     "no enemy \"" + current->evolveTo + "\"");
            // insert reports false for a name already met. For A to B to C to B, the second B
            // stops the walk, which would otherwise never end.
            if (!seen.insert(current->evolveTo).second)
                Fail("enemies.txt", record, "e",
                     "the evolve chain comes back to \"" + current->evolveTo + "\"");
            current = next->get();
        }
    }
    // Zero levels or ships would load and leave nothing to play.
    if (data.levels.empty())
        Fail("levels.txt", "the table", "ln", "no records; the game needs at least one level");
    // The campaign is played from level 1 up, one number after another; a gap is a level mistyped or
    // lost, and the save's progress on it would be taken for a level the game does not have.
    int lastCampaignLevel = 0;
    for (const auto& [number, level] : data.levels)
        if (IsCampaignLevel(number))
            lastCampaignLevel = std::max(lastCampaignLevel, number);
    // With levels 1, 2 and 4 the last is 4, and the missing 3 is reported. If no number is in the
    // campaign range, the last stays 0 and the loop does not run.
    for (int number = 1; number < lastCampaignLevel; ++number)
        if (!data.levels.ContainsKey(number))
            Fail("levels.txt", "the table", "ln",
                 fmt::format("no level {}, though the campaign goes on to level {}", number,
                             lastCampaignLevel));
    if (data.ships.empty())
        Fail("ships.txt", "the table", "id", "no records; the game needs at least one ship");
    for (const char* name : kRequiredEnemies)
        if (!data.enemies.ContainsKey(name))
            Fail("enemies.txt", "the table", "n", fmt::format("no enemy \"{}\", which the game needs", name));
    for (const char* name : kRequiredPaths)
        if (!data.paths.ContainsKey(name))
            Fail("paths.txt", "the table", "n", fmt::format("no path \"{}\", which the game needs", name));
}

void ContentCheck::CheckBalance(const GameData& data) {
    constexpr std::string_view file = "DifficultScaling.json";
    const auto& scaling = data.difficultScaling;
    const auto& rows = scaling.difficults;
    if (rows.size() < 2)
        Fail(file, "the asset", "difficults", "fewer than two rows");
    // Equal neighbours fail as well, so two adjacent rows have a difference above zero in both
    // level and difficulty.
    for (size_t i = 1; i < rows.size(); ++i)
        if (rows[i].level <= rows[i - 1].level || rows[i].difficulty <= rows[i - 1].difficulty)
            Fail(file, fmt::format("difficults[{}]", i), "level", "rows must rise in level and difficulty");
    // back() is the highest level only because the loop above proved that the rows rise, so this
    // test has to follow it.
    for (const auto& [number, level] : data.levels)
        if (IsCampaignLevel(number) && number > rows.back().level)
            Fail(file, "the asset", "difficults", fmt::format("no row reaches level {}", number));

    const auto& behaviors = scaling.mobBehaviorDifficults;
    if (behaviors.size() < 2)
        Fail(file, "the asset", "mobBehaviorDifficults", "fewer than two rows");
    for (size_t i = 1; i < behaviors.size(); ++i)
        if (behaviors[i].difficulty <= behaviors[i - 1].difficulty)
            Fail(file, fmt::format("mobBehaviorDifficults[{}]", i), "difficulty",
                 "rows must rise in difficulty");
    // Equal bounds are refused too, which leaves a boss range wider than zero.
    if (scaling.maxBossDifficult <= scaling.minBossDifficult)
        Fail(file, "the asset", "maxBossDifficult", "not above minBossDifficult");

    // Get gives null for a row that is not an object, so such a row fails here in the same way as
    // one without a name.
    for (size_t i = 0; i < data.bossScalings->size(); ++i)
        if (!ContentJson::Get((*data.bossScalings)[i], "boss_name").is_string())
            Fail("bossscaling.txt", fmt::format("entry {}", i), "boss_name", "missing");
    // Only the keys declared by this moment are checked, so the behaviours must have declared
    // theirs before this call.
    CheckBossScaling(data, BossScalingKeys::Declared());
}

void ContentCheck::CheckBossScaling(const GameData& data, std::span<const BossScalingKeys> tables) {
    for (const BossScalingKeys& table : tables) {
        // The first row of the name is the one a fight reads.
        const ContentNode* row = nullptr;
        for (const auto& entry : *data.bossScalings)
            if (ContentJson::Text(entry, "boss_name") == table.bossName) {
                row = &entry;
                break;
            }
        const std::string record = "row \"" + table.bossName + "\"";
        // Without this stop the loop below would dereference a null row.
        if (!row)
            Fail("bossscaling.txt", record, "boss_name", "no row of this name, which a boss reads");
        for (const std::string& stem : table.stems)
            for (const char* end : {"_min", "_max"})
                if (!ContentJson::Get(*row, stem + end).is_number())
                    Fail("bossscaling.txt", record, stem + end, "missing or not a number");
    }
}
