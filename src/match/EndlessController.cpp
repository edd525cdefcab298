/*
 * Runs the endless mode: it sorts the formations and enemy names into lists, checks and pools
 * them, then builds each wave from them. LoadWave picks a formation and LoadWaveWithFormation
 * turns it into currentGameWave, which StartLevel starts for the first wave and WaveEnd for the
 * later ones. Two counters run side by side: currentWave sets the difficulty and may start high
 * for a strong ship, while realWave counts the waves of this run and decides when bosses come. The
 * lists must be filled and checked before the first LoadWave, which indexes them without testing
 * for empty ones.
 */
#include "match/EndlessController.h"

#include "arena/HudFace.h"
#include "arena/NaviFace.h"
#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/Pooling.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/config/ConfigAsset.h"
#include "data/content/Formula.h"
#include "data/content/ShipData.h"
#include "data/types/PlayEvents.h"
#include "enemies/BaseEnemy.h"
#include "match/BGInGame.h"
#include "match/WaveBuilder.h"
#include "match/WaveController.h"
#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"

#include "engine/io/ContentError.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

using namespace engine;

namespace {
// Stops the set-up with a content error that names the data file and the key. It does not return,
// so the checks need no path for going on after a failure.
[[noreturn]] void Fail(std::string_view file, const std::string& key, const std::string& problem) {
    throw ContentError(fmt::format("Data/{}: key \"{}\": {}", file, key, problem));
}

const char* KindName(WaveType kind) {
    switch (kind) {
    case WaveType::Formation:
        return "Formation";
    case WaveType::Free:
        return "Free";
    case WaveType::Boss:
        return "Boss";
    case WaveType::MiniBoss:
        return "MiniBoss";
    case WaveType::Elite:
        return "Elite";
    case WaveType::Meteor:
        return "Meteor";
    case WaveType::Stalk:
        return "Stalk";
    case WaveType::Floating:
        return "Floating";
    case WaveType::Sequence:
        return "Sequence";
    }
    return "?";
}
} // namespace

// Swaps each place, from the last down, with a random one at or before it, which gives every order
// the same chance. It draws from the run's own generator, so the same seed and the same order of
// calls repeat the result.
template <typename T> void EndlessController::Shuffle(std::vector<T>& list) {
    for (size_t i = list.size(); i > 1; --i)
        std::swap(list[i - 1], list[static_cast<size_t>(random.Next(0, static_cast<int>(i)))]);
}

// Steps to the next entry and shuffles again once the list is used up, so each entry comes once
// per pass. With 3 entries, index 2 becomes 3, which is past the end, and goes back to 0. The
// entry in use must be read before this call, since the shuffle may move it.
template <typename T> void EndlessController::MoveOn(std::vector<T>& list, int& index) {
    if (++index < static_cast<int>(list.size()))
        return;
    index = 0;
    Shuffle(list);
}

// ---------------------------------------------------------------- set-up

void EndlessController::Start() {
    showTutorial = false;
    // Changes the rate from per second to per fixed step, in place: with a step of 0.02 s, 0.5
    // becomes 0.01. This must happen once per object, or the rate would shrink again.
    powerupDropRateIncreasePerSec *= Time::fixedDeltaTime();
    EventDispatcher::Publish(EndlessRunStarted{});
    SettingsStore::SetInt("playedendless", 1);
    InitEndless();
}

// The order matters: the lists need the loaded data, the check needs the lists, and the pools are
// filled from the lists after the check has passed. The generator is set first because the list
// shuffles already draw from it.
void EndlessController::InitEndless() {
    // The engine's random source is seeded by the command line or the test host: a run repeats.
    random = RandomGenerator(static_cast<uint32_t>(Random::Range(0, std::numeric_limits<int>::max())));
    GameData* data = GameData::Instance();
    data->LoadData();
    RegisterEvent();
    LoadObjectToPool();
    currentWave = 1;
    realWave = 1;
    FillBuckets();
    FillNameLists();
    CheckContent();
    LoadEnemyToPool();
    SetupDropItems();

    if (floatingBG)
        floatingBG->SetActive(true);
    SetupShip();
    if (ShipController* ship = PlayerShip(); ship && ship->CurrentShip())
        ship->CurrentShip()->PlayFlyinAnimation();
    if (InGameSound* sound = InGameSound::Instance()) {
        sound->PlayShipEngine(1, true);
        sound->PlayAmbienceWind();
        sound->PlaySoundTrack();
    }
    ShipInfo info = NaviFace::Current() ? NaviFace::Current()->GetCurrentShip() : ShipInfo{};
    float rarity = data->ships[ShipData::IdOf(info.shipId)]->rarityMod;
    // Replaces the 1 set above, while realWave stays at 1. A ship that starts at wave 23 meets the
    // difficulty of wave 23 at once, but its first mini boss still comes on the fifth wave it
    // plays.
    currentWave = Formula::GetEndlessStartWaveNumber(info.level, info.evolve, rarity);
    LoadWave();
    EventDispatcher::Publish(EndlessFirstWave{currentWave});
}

// Sorts the formations that are not in testing by wave kind. Floating and Sequence formations go
// into no list, so the endless mode does not draw them.
void EndlessController::FillBuckets() {
    for (auto* bucket : {&normalFormations, &freeFormations, &meteorFormations, &eliteFormations,
                         &miniBossFormations, &bossFormations, &stalkFormations})
        bucket->clear();
    for (const auto& [name, formation] : GameData::Instance()->formations) {
        if (formation->inTesting)
            continue;
        switch (formation->waveType) {
        case WaveType::Formation:
            normalFormations.push_back(formation);
            break;
        case WaveType::Stalk:
            stalkFormations.push_back(formation);
            break;
        case WaveType::Free:
            freeFormations.push_back(formation);
            break;
        case WaveType::Meteor:
            meteorFormations.push_back(formation);
            break;
        case WaveType::Elite:
            eliteFormations.push_back(formation);
            break;
        case WaveType::MiniBoss:
            miniBossFormations.push_back(formation);
            break;
        case WaveType::Boss:
            bossFormations.push_back(formation); // kept in the table's order: the first one is used
            break;
        case WaveType::Floating:
        case WaveType::Sequence:
            break;
        }
    }
    for (auto* bucket : {&normalFormations, &stalkFormations, &freeFormations, &meteorFormations,
                         &eliteFormations, &miniBossFormations})
        Shuffle(*bucket);
    // Despite its place among these, bossIndex walks through bossNames, not bossFormations; the
    // others, apart from the separate miniBossNameIndex, belong to the formation list of their own
    // kind.
    normalIndex = freeIndex = meteorIndex = eliteIndex = miniBossIndex = bossIndex = stalkIndex = 0;
}

// Collects the names of the finished enemies by type. The lists that waves step through or draw
// from are shuffled, so the order of bosses, for one, differs between runs.
void EndlessController::FillNameLists() {
    for (auto* names : {&creepNames, &bossNames, &minibossNames, &meteorsNames, &eliteEnemyNames})
        names->clear();
    for (const auto& [name, enemy] : GameData::Instance()->enemies) {
        if (enemy->developing)
            continue;
        switch (enemy->enemyType) {
        case EnemyType::Creep:
            // These two are kept out of the common creeps: a hoarder comes in through
            // ReplaceCreepWithHoarder, and Stalker has placeholders of its own, 35 to 37.
            if (name != "Hoarder" && name != "Stalker")
                creepNames.push_back(name);
            break;
        case EnemyType::Boss:
            bossNames.push_back(name);
            break;
        case EnemyType::MiniBoss:
            minibossNames.push_back(name);
            break;
        case EnemyType::Meteor:
            meteorsNames.push_back(name);
            break;
        case EnemyType::Elite:
            eliteEnemyNames.push_back(name);
            break;
        case EnemyType::Obstacle:
            break;
        }
    }
    Shuffle(bossNames);
    Shuffle(minibossNames);
    Shuffle(eliteEnemyNames);
    // The mini boss names have an index apart from miniBossIndex, because names and formations are
    // two lists that may differ in length and are shuffled separately.
    miniBossNameIndex = 0;
}

// Finds gaps in the content at the start of a run, where they can be reported by file and key,
// rather than in the middle of play. LoadWave and EnemyNameByPlaceHolder rely on it: they index
// the lists, look up placeholders and use the drawn script without further tests.
void EndlessController::CheckContent() {
    struct Bucket {
        WaveType kind;
        const std::vector<std::shared_ptr<Formation>>* list;
    };
    for (const Bucket& b :
         {Bucket{WaveType::Formation, &normalFormations}, Bucket{WaveType::Free, &freeFormations},
          Bucket{WaveType::Meteor, &meteorFormations}, Bucket{WaveType::Elite, &eliteFormations},
          Bucket{WaveType::MiniBoss, &miniBossFormations}, Bucket{WaveType::Boss, &bossFormations},
          Bucket{WaveType::Stalk, &stalkFormations}})
        if (b.list->empty())
            Fail("formations.txt", "wt",
                 fmt::format("no formation of kind {} ({}) outside testing for the endless mode",
                             static_cast<int>(b.kind), KindName(b.kind)));
    struct Names {
        const char* kind;
        const std::vector<std::string>* list;
    };
    for (const Names& n :
         {Names{"Boss", &bossNames}, Names{"MiniBoss", &minibossNames}, Names{"Elite", &eliteEnemyNames}})
        if (n.list->empty())
            Fail("enemies.txt", "et",
                 fmt::format("no {} enemy outside development for the endless mode", n.kind));

    // Every placeholder of a bucket's formations must have a name in its kind's map.
    for (const Bucket& b :
         {Bucket{WaveType::Formation, &normalFormations}, Bucket{WaveType::Free, &freeFormations},
          Bucket{WaveType::Meteor, &meteorFormations}, Bucket{WaveType::Elite, &eliteFormations},
          Bucket{WaveType::MiniBoss, &miniBossFormations}, Bucket{WaveType::Boss, &bossFormations},
          Bucket{WaveType::Stalk, &stalkFormations}}) {
        // The names are partly random, but the set of placeholders is fixed for each kind, so one
        // draw is enough to test the keys. The draw also moves the random sources on, so taking it
        // out or adding another changes every later draw of a seeded run.
        std::map<int, std::string> names = EnemyNameByPlaceHolder(b.kind);
        for (const auto& formation : *b.list)
            for (const EnemySlot& slot : formation->enemyList)
                if (!names.contains(slot.placeHolder))
                    Fail("formations.txt", "ph",
                         fmt::format("formation \"{}\" slot \"{}\": placeholder {} has no enemy in a {} wave",
                                     formation->formationName, slot.slotId, slot.placeHolder,
                                     KindName(b.kind)));
    }

    // The weighted choice must leave a candidate of positive weight whichever script was last.
    std::string file = ConfigAsset::FileOf(kBehaviorAsset);
    // A negative weight would make the running sum in LoadWave go down, and the choice there
    // counts on a sum that does not fall.
    for (size_t i = 0; i < randomBehaviors.size(); ++i)
        if (randomBehaviors[i].percento < 0)
            Fail(file, fmt::format("randomBehaviors[{}].percento", i), "a weight below 0");
    // Adds up the weights the same way LoadWave does, leaving out every entry of the given script,
    // so a script listed twice drops out twice.
    auto weightWithout = [this](BehaviorScript last) {
        int total = 0;
        for (const RandomBehavior& entry : randomBehaviors)
            if (entry.behaviorScript != last)
                total += entry.percento;
        return total;
    };
    // BossWave is the last script after a boss or mini boss wave, so this is the total that the
    // wave following it draws from.
    if (weightWithout(BehaviorScript::BossWave) <= 0)
        Fail(file, "randomBehaviors", "no entry with a positive weight");
    // A script is not drawn twice in a row, so one entry is not enough. Weights 70 and 30 on two
    // scripts pass, as 30 or 70 is left; a single script of 100 leaves 0 and fails. Entries of
    // weight 0 are skipped, because they cannot be drawn and so cannot be the last.
    for (const RandomBehavior& entry : randomBehaviors)
        if (entry.percento > 0 && weightWithout(entry.behaviorScript) <= 0)
            Fail(file, "randomBehaviors",
                 fmt::format("after script {} no other script with a positive weight is left",
                             static_cast<int>(entry.behaviorScript)));
}

void EndlessController::LoadEnemyToPool() {
    Pooling* pool = Pooling::Instance();
    std::vector<GameObject*> made;
    for (const auto& [name, enemy] : GameData::Instance()->enemies) {
        if (enemy->developing)
            continue;
        // Creeps fill most slots of a formation and need many bodies at once; the other types get
        // 2 each.
        int count = enemy->enemyType == EnemyType::Creep ? 21 : 2;
        // The barrier kinds are obstacles' nodes: they come from the obstacle templates, under the same
        // pool name the obstacles take them by.
        const char* folder = enemy->enemyType == EnemyType::Obstacle ? "Obstacles/" : "Enemies/";
        made.clear();
        // All taken out before any goes back, or the pool would hand the first one out again. A kind
        // whose body is not built has no template: the pool reports it as a content error.
        for (int i = 0; i < count; ++i) {
            GameObject* object = pool->SpawnObject(enemy->enemyName, false, folder);
            if (auto* body = object->GetComponent<BaseEnemy>()) {
                body->SetPreference();
                body->enemyName = enemy->enemyName;
            }
            made.push_back(object);
        }
        for (GameObject* object : made)
            pool->ReturnObject(enemy->enemyName, object, 0);
    }
    // The obstacles and entries of every formation a run can draw, so that none is built in play.
    std::vector<const Formation*> formations;
    // Bosses are included too, although LoadWave uses just the first boss formation. The plain
    // pointers are good for this call because the lists keep the formations alive.
    for (const auto* bucket : {&normalFormations, &freeFormations, &meteorFormations, &eliteFormations,
                               &miniBossFormations, &bossFormations, &stalkFormations})
        for (const auto& formation : *bucket)
            formations.push_back(formation.get());
    LoadObstacleAndEntryToPool(formations);
}

// Builds the drop list anew from the item table, one entry per item with the table's own rate, so
// a second set-up does not double the entries.
void EndlessController::SetupDropItems() {
    levelDropItems.clear();
    for (const auto& [id, item] : GameData::Instance()->dropItems) {
        LevelDropItem entry;
        entry.itemName = item->itemName;
        entry.dropRate = item->itemDropRate;
        entry.maxItemPerLevel = -1;
        entry.useCustom = false;
        levelDropItems.push_back(entry);
    }
}

// ---------------------------------------------------------------- wave generation

std::vector<std::shared_ptr<Formation>>& EndlessController::BucketFor(WaveType kind, int*& index) {
    // Returns the list for a kind together with the index that belongs to it, so that the caller
    // can read an entry and then move the right index on. Kinds without a case of their own turn
    // into an elite wave 30 times in 100 and a normal one otherwise; the draw is made for those
    // kinds alone.
    switch (kind) {
    case WaveType::Free:
        index = &freeIndex;
        return freeFormations;
    case WaveType::Meteor:
        index = &meteorIndex;
        return meteorFormations;
    case WaveType::Stalk:
        index = &stalkIndex;
        return stalkFormations;
    default:
        if (random.Next(0, 100) < 30) {
            index = &eliteIndex;
            return eliteFormations;
        }
        index = &normalIndex;
        return normalFormations;
    }
}

void EndlessController::LoadWave() {
    const DifficultScaling& scaling = GameData::Instance()->difficultScaling;
    // The behaviour strength runs in cycles of five waves: base on the first, maximum on the
    // fifth, and steps between that turn back at the limits. With base 1, maximum 1.5 and change
    // 0.3, the waves give 1, then 1.3, then 1.6, which is too high and becomes 1 with the change
    // turned to -0.3, then 0.7, which becomes 1.3, and last 1.5.
    switch (currentWave % 5) {
    case 0:
        waveBehaviorMod = scaling.maxMod;
        break;
    case 1:
        waveBehaviorMod = scaling.baseMod;
        modChange = scaling.modChange;
        break;
    default:
        waveBehaviorMod += modChange;
        if (waveBehaviorMod > scaling.maxMod || waveBehaviorMod < scaling.baseMod) {
            waveBehaviorMod -= 2 * modChange;
            modChange = -modChange;
        }
    }

    // The kind follows the waves played in this run: 5, 15, 25 bring a mini boss, 10, 20, 30 a
    // boss, and the rest a weighted draw.
    if (realWave % 5 != 0) {
        int total = 0;
        const RandomBehavior* chosen = nullptr;
        for (const RandomBehavior& entry : randomBehaviors)
            if (entry.behaviorScript != lastBehaviorScript)
                total += entry.percento;
        // Draws a number below the total and takes the entry whose share of the running sum holds
        // it. With weights 50, 30 and 20 and the second used last, the total is 70; a 55 passes
        // the first at 50 and lands on the third at 70. An entry of weight 0 adds nothing and
        // cannot win.
        int r = random.Next(0, total);
        int running = 0;
        for (const RandomBehavior& entry : randomBehaviors) {
            if (entry.behaviorScript == lastBehaviorScript)
                continue;
            running += entry.percento;
            if (running > r) {
                chosen = &entry;
                break;
            }
        }
        // Set before the wave is built, because LoadWaveWithFormation copies this script into the
        // wave. CheckContent made sure that an entry was chosen.
        lastBehaviorScript = chosen->behaviorScript;
        int* index = nullptr;
        auto& bucket = BucketFor(chosen->waveType, index);
        std::shared_ptr<Formation> formation = bucket[static_cast<size_t>(*index)];
        LoadWaveWithFormation(formation);
        MoveOn(bucket, *index);
    } else if (realWave % 10 == 5) {
        // The formation and the boss name move on after the build, which still reads both at their
        // present index. They step separately, so the same formation can meet different mini
        // bosses.
        LoadWaveWithFormation(miniBossFormations[static_cast<size_t>(miniBossIndex)]);
        MoveOn(miniBossFormations, miniBossIndex);
        MoveOn(minibossNames, miniBossNameIndex);
        lastBehaviorScript = BehaviorScript::BossWave;
    } else {
        // All boss waves share the first boss formation; the variety comes from bossNames.
        LoadWaveWithFormation(bossFormations[0]);
        MoveOn(bossNames, bossIndex);
        lastBehaviorScript = BehaviorScript::BossWave;
    }
    seedRandomWaveMeteorNew = currentWave;
}

// Builds the wave in fixed steps: behaviours, gold, difficulty, then the enemies. The enemies come
// last because their set-up and health depend on the difficulty row.
void EndlessController::LoadWaveWithFormation(const std::shared_ptr<Formation>& formation) {
    GameData* data = GameData::Instance();
    const DifficultScaling& scaling = data->difficultScaling;
    WaveType kind = formation->waveType;
    GameWave wave;
    wave.waveType = kind;
    wave.behaviorScript = lastBehaviorScript;
    SetDefaultBehaviorValue(wave);
    wave.formationName = formation->formationName;

    bool hoarderWave = false;
    bool mayHoard =
        !IsBossKind(kind) && kind != WaveType::Free && kind != WaveType::Meteor && kind != WaveType::Stalk;
    // Roughly one in four of the waves that may have a hoarder gets one, but not two in a row: the
    // flag blocks the next wave, which then clears it. A hoarder wave puts its gold on the hoarder
    // and has no wave gold.
    if (mayHoard && !hoarderSpawnLastWave && random.Next(0, 100) < 25) {
        hoarderWave = true;
        hoarderSpawnLastWave = true;
        wave.hoarderGold = Formula::GetEndlessWaveGold(kind, true, hoarderWaveCount);
        wave.waveGold = 0;
    } else {
        hoarderSpawnLastWave = false;
        // Elite, mini boss and boss waves each have their own count for the gold formula; the
        // remaining kinds share the normal one.
        int& counter = kind == WaveType::Elite      ? eliteWaveCount
                       : kind == WaveType::MiniBoss ? miniBossWaveCount
                       : kind == WaveType::Boss     ? bossWaveCount
                                                    : normalWaveCount;
        wave.waveGold = Formula::GetEndlessWaveGold(kind, false, counter);
        wave.hoarderGold = 0;
    }

    // The difficulty grows by a fixed factor per wave: with a first value of 2 and a factor of
    // 1.1, wave 3 gives 2 * 1.1 * 1.1 = 2.42.
    float d = scaling.endlessFirstWaveDif *
              std::pow(scaling.endlessScaleFactor, static_cast<float>(currentWave - 1));
    // Keeps the value before the cap below, so it goes on growing after the table has ended.
    bossDifficult = d;
    Difficult& row = *wave.waveDifficult;
    const auto& rows = scaling.difficults;
    // The table has nothing beyond its last row, so harder waves use that row's difficulty. The
    // table must not be empty.
    d = std::min(d, rows.back().difficulty);
    row.difficulty = d;
    WaveBuilder::BlendDifficult(rows, d, row);
    *wave.mobDifficult =
        WaveBuilder::BehaviorAt(scaling.mobBehaviorDifficults, row.mobBehavior * waveBehaviorMod,
                                static_cast<int>(formation->enemyList.size()));

    // One draw serves the whole formation, so slots with the same placeholder get the same enemy.
    std::map<int, std::string> names = EnemyNameByPlaceHolder(kind);
    std::vector<EnemySlot> slots;
    std::vector<Enemy> enms;
    // Both lists grow together, so the enemy at an index belongs to the slot at that index. The
    // enemies are copies, since the health factor below must not change the shared game data.
    for (const EnemySlot& slot : formation->enemyList) {
        slots.push_back(EnemySlot::Copy(slot));
        enms.push_back(Enemy(*data->enemies[names.at(slot.placeHolder)]));
    }
    SetEnemyByWaveDiffcult(slots, enms, *formation, row);
    if (hoarderWave)
        ReplaceCreepWithHoarder(enms, wave, wave.hoarderGold);
    // Comes after the hoarder is put in, so the factor covers the final list. With a factor of
    // 1.4, a health of 50 becomes 70; a factor below 1 changes nothing.
    if (row.mobHP >= 1)
        for (Enemy& enemy : enms)
            enemy.baseHP *= row.mobHP;
    *wave.enemySlots = std::move(slots);
    *wave.enemies = std::move(enms);

    currentGameWave = wave;
    currentFormation = formation;
}

void EndlessController::SetDefaultBehaviorValue(GameWave& wave) {
    using B = BehaviorType;
    // The behaviours each script gives its wave, built once and kept for the program's life.
    static const std::map<BehaviorScript, std::vector<BehaviorType>> kLists = {
        {BehaviorScript::MixedBalance, {B::Shoot, B::AimShooting, B::Dive, B::ODive, B::SDive}},
        {BehaviorScript::MixedDiveFocus, {B::MassDive, B::Shoot, B::AimShooting}},
        {BehaviorScript::MixedShootFocus, {B::MassDive, B::Shoot, B::AimShooting}},
        {BehaviorScript::ShootOnlyStraight, {B::Shoot}},
        {BehaviorScript::ShootOnlyAim, {B::Shoot, B::AimShooting}},
        {BehaviorScript::DiveOnlyStraight, {B::MassDive}},
        {BehaviorScript::DiveOnlyHoming, {B::Dive, B::ODive, B::SDive}},
        {BehaviorScript::StalkWave, {B::Stalk, B::Shoot}},
        {BehaviorScript::FreeWave, {B::FreeShooting}},
        {BehaviorScript::MixedBalanceWeak, {B::Shoot, B::AimShooting, B::Dive, B::ODive, B::SDive}},
        {BehaviorScript::AimedShotOnlyWeak, {B::Shoot, B::AimShooting}},
    };
    // A script without a row, such as BossWave, gets an empty list. Each wave receives its own
    // copy, so a change to it does not reach the table.
    auto it = kLists.find(wave.behaviorScript);
    wave.behaviorTypes = std::make_shared<std::vector<BehaviorType>>(
        it == kLists.end() ? std::vector<BehaviorType>{} : it->second);
}

// Draws an enemy name for each placeholder a kind may use: 0 to 3 for the main bodies, 4 to 6 for
// elites, 11 to 13 for meteors, 35 to 37 for stalkers. It draws anew at each call, so two calls
// can give different names.
std::map<int, std::string> EndlessController::EnemyNameByPlaceHolder(WaveType waveType) {
    std::map<int, std::string> names;
    auto meteors = [&] {
        names[11] = "MeteorL";
        // The upper bound is left out, so the number is 1 or 2.
        names[12] = fmt::format("MeteorM{}", random.Next(1, 3));
        names[13] = fmt::format("MeteorS{}", random.Next(1, 3));
    };
    switch (waveType) {
    case WaveType::Boss:
    case WaveType::MiniBoss: {
        // A reference to the name at the present index: one boss fills all four placeholders,
        // whichever of them the formation uses.
        const std::string& name = waveType == WaveType::Boss
                                      ? bossNames[static_cast<size_t>(bossIndex)]
                                      : minibossNames[static_cast<size_t>(miniBossNameIndex)];
        for (int p = 0; p <= 3; ++p)
            names[p] = name;
        break;
    }
    case WaveType::Meteor:
        meteors();
        break;
    case WaveType::Free: {
        // These draws use the engine's shared random source, not the run's generator as the others
        // here do.
        auto either = [] { return Random::value() < 0.5f ? "Dragonling" : "Abandon"; };
        names[0] = either();
        names[1] = "Dragonling";
        names[2] = "Abandon";
        names[3] = either();
        break;
    }
    default: {
        // Four names for four placeholders, shuffled, so each of the four stands for a different
        // creep.
        std::vector<std::string> creeps{"Worker1", "Worker2", "Worker3", "Crab"};
        Shuffle(creeps);
        for (int p = 0; p <= 3; ++p)
            names[p] = creeps[static_cast<size_t>(p)];
        // Each elite placeholder is drawn by itself, so two of them can get the same name.
        for (int p = 4; p <= 6; ++p)
            names[p] = eliteEnemyNames[static_cast<size_t>(
                random.Next(0, static_cast<int>(eliteEnemyNames.size())))];
        meteors();
        for (int p = 35; p <= 37; ++p)
            names[p] = "Stalker";
    }
    }
    return names;
}

// ---------------------------------------------------------------- the run

void EndlessController::StartLevel() {
    // Starts the wave that InitEndless has already loaded, so the set-up must come first. The text
    // or warning is shown before the wave begins.
    currentPowerUpDropRate = defaultPowerUpDropRate;
    if (currentFormation && currentFormation->waveType == WaveType::Boss) {
        if (NaviFace* navi = NaviFace::Current())
            navi->ShowPopupWarning();
    } else if (HudFace* hud = HudFace::Current()) {
        hud->StartWaveText(currentWave, 0);
    }
    WaveController::Instance()->StartWave(currentGameWave);
    if (HudFace* hud = HudFace::Current())
        hud->ShowUI();
}

// Closes the finished wave, then loads and starts the next. Until LoadWave runs, currentGameWave
// is still the finished wave, which the rating and the test for a background change depend on.
Routine EndlessController::WaveEnd() {
    EventDispatcher::Publish(EndlessWaveCleared{});
    WaveController::Instance()->OnWaveEnd();
    int rating = StopWaveTiming();
    // Halts the power-up countdown for the pause between waves.
    if (dropItemPauseCountDownWhileWaveEnd)
        powerupCountDownRate = 0;
    co_await WaitForSeconds(0.05f);
    if (HudFace* hud = HudFace::Current())
        hud->WaveEndText(rating);
    co_await WaitForSeconds(nextWaveDelay);
    if (IsBossKind(currentGameWave.waveType)) {
        // Switching off first makes the switch-on a real change, so OnEnable runs again even if
        // the object was still active.
        if (switchBG) {
            switchBG->SetActive(false);
            switchBG->SetActive(true);
        }
        // The map changes after this wait, while the switch effect is under way, and the second
        // wait gives the new map time before the next wave is built.
        co_await WaitForSeconds(kSwitchBackgroundTime);
        if (BGInGame* bg = BGInGame::Instance())
            bg->EndlessNextMap();
        co_await WaitForSeconds(kNextMapTime);
    }
    // Both counters move together, so the gap between them set at the start stays the same for the
    // whole run.
    ++currentWave;
    ++realWave;
    LoadWave();
    EventDispatcher::Publish(EndlessWaveLoaded{});
    InGameSound* sound = InGameSound::Instance();
    if (currentGameWave.waveType == WaveType::Boss) {
        if (NaviFace* navi = NaviFace::Current())
            navi->ShowPopupWarning();
        if (sound) {
            sound->StopSoundTrack();
            sound->PlayBossSoundTrack();
        }
        lastWaveWasBoss = true;
    } else {
        if (HudFace* hud = HudFace::Current())
            hud->StartWaveText(currentWave, 0);
        // The normal track restarts just after a boss. Other waves leave the music alone, so it
        // plays on without a break, mini boss waves included.
        if (lastWaveWasBoss) {
            if (sound) {
                sound->StopSoundTrack();
                sound->PlaySoundTrack();
            }
            lastWaveWasBoss = false;
        }
    }
    WaveController::Instance()->StartWave(currentGameWave);
}

// Stops the clock before rating, and reads the kind from currentGameWave, so it must be called
// before the next wave is loaded.
int EndlessController::StopWaveTiming() {
    waveTiming = false;
    WaveType kind = currentGameWave.waveType;
    return RateWave(IsBossKind(kind) || kind == WaveType::Meteor);
}

Routine EndlessController::WaveTimer() {
    // Every endless wave shows its count; only the bosses' never grow harder.
    return RunWaveClock(true, !IsBossKind(currentGameWave.waveType));
}

void EndlessController::GameLose() {
    if (NaviFace* navi = NaviFace::Current())
        navi->ShowPopupDieCownDown(0.5f);
}

void EndlessController::EnemyDie(BaseEnemy* enemy) {
    // The common handling goes first, so listeners to the endless event find it done.
    GameController::EnemyDie(enemy);
    EventDispatcher::Publish(EndlessEnemyDied{});
}
