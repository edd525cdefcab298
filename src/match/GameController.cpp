/*
 * Drives a campaign match from loading to win or loss. Start prepares data, listeners and pools,
 * then LoadLevel picks the level, builds its waves and fits out the ship; StartLevel hands the
 * first wave to WaveController. Enemies enter and leave through AddEnemy and RemoveEnemy, and the
 * removal that empties the list posts the WaveEnd event, whose routine rates the wave and starts
 * the next one or wins the level. currentWaveIndex into waveLists ties the clock, ratings, drops
 * and loss screen together, so it may move on only after the ended wave has been read.
 */
#include "match/GameController.h"

#include "arena/Bullet.h"
#include "arena/HudFace.h"
#include "arena/NaviFace.h"
#include "bosses/framework/MobBehavior.h"
#include "bosses/minibosses/MinibossBehavior.h"
#include "core/EventDispatcher.h"
#include "core/InGameSound.h"
#include "core/LocalizationManager.h"
#include "core/Pooling.h"
#include "core/SoundManager.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "data/GameData.h"
#include "data/content/Formula.h"
#include "data/types/PlayEvents.h"
#include "enemies/BaseEnemy.h"
#include "match/PlayField.h"
#include "match/WaveBuilder.h"
#include "match/WaveController.h"
#include "ships/craft/BaseShip.h"
#include "ships/craft/ShipController.h"
#include "ships/pickups/Coin.h"
#include "ships/pickups/Item.h"
#include "ships/pickups/Magnet.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Text.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/tween/Tweens.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>

using namespace engine;

namespace {
// Boss, mini-boss and meteor waves, and waves without a time limit, run without the clock's limit.
bool IsUntimed(const GameWave& wave) {
    return GameController::IsBossKind(wave.waveType) || wave.waveType == WaveType::Meteor ||
           !wave.timeLimiting;
}
// The kind comes from the formation's own data, not from the wave's waveType. The entry is
// dereferenced at once, so the name must be that of a loaded formation.
WaveType FormationKind(const std::string& formationName) {
    return GameData::Instance()->formations[formationName]->waveType;
}
} // namespace

ShipController* GameController::PlayerShip() const {
    return playerShip.get();
}

ShipFace* GameController::PlayerShipFace() const {
    return PlayerShip();
}

// Null while there is no ship, so callers must check before they aim or measure from it.
Transform* GameController::ShipTransform() const {
    ShipController* ship = PlayerShip();
    return ship ? ship->myTransform() : nullptr;
}

void GameController::LetShipMove() {
    if (ShipController* ship = PlayerShip())
        ship->moveAble = true;
}

// Gives the ship back its vulnerability and its guns before the formation goes into its second
// phase. Each half runs on its own if the other object is absent.
void GameController::ReleaseTutorialWave() {
    if (ShipController* ship = PlayerShip()) {
        ship->invulnerable = false;
        ship->ShipRevive();
        ship->ShipShoot();
    }
    if (WaveController* waves = WaveController::Instance())
        waves->FormationPhaseTwo();
}

// Stays true once the index has moved past the end, as WaveEnd leaves it: with 5 waves it holds
// for index 4 and for 5. The cast to int comes before the subtraction, since an unsigned size of 0
// minus 1 would wrap to a huge number; an empty list therefore counts as being on the last wave.
bool GameController::IsLastWave() const {
    return currentWaveIndex >= static_cast<int>(waveLists.size()) - 1;
}

// Returns a copy. The index must be inside the list: after the final wave has ended it equals the
// size and at() throws, which is why DropItem tests the index first.
GameWave GameController::CurrentGameWave() const {
    return waveLists.at(static_cast<size_t>(currentWaveIndex));
}

// ---------------------------------------------------------------- set-up

void GameController::Awake() {
    current = this;
    PlayField::Bound();
    if (waveTimerText)
        waveTimerText->setText("00");
    // Looked up once and kept; PlayerShip and what builds on it read this reference instead of
    // searching again.
    playerShip = FindObjectOfType<ShipController>(true);
    // Room for the busiest formation, so that the searches that fill them allocate nothing in play.
    constexpr size_t kEnemyRoom = 128;
    nearestScratch.reserve(kEnemyRoom);
    onScreenScratch.reserve(kEnemyRoom);
}

void GameController::OnDestroy() {
    // Only the controller that is still the current one clears the shared state, so a late
    // destruction cannot wipe out a successor that has already registered itself.
    if (current.get() == this) {
        current = nullptr;
        PlayField::Unbound();
    }
}

void GameController::Start() {
    // Turns the rate per second into a rate per physics step, because FixedUpdate adds it once a
    // step: 5 per second at a step of 0.02 s becomes 0.1. This must happen once only, as a second
    // pass would scale the value again.
    powerupDropRateIncreasePerSec *= Time::fixedDeltaTime();
    int level = NaviFace::Current() ? NaviFace::Current()->GetCurLevel() : 1;
    EventDispatcher::Publish(CampaignLevelStarted{level});
    SettingsStore::SetInt("playedcampaign", 1);
    InitNormalMode();
}

void GameController::OnDisable() {
    if (SoundManager* sound = SoundManager::Instance())
        sound->StopAllMusic();
}

// PrepareMatch returns false in test mode; no level is then loaded from here.
void GameController::InitNormalMode() {
    showTutorial = false;
    if (PrepareMatch())
        LoadLevel(NaviFace::Current() ? NaviFace::Current()->GetCurLevel() : 1);
}

// The result tells the caller whether to load a level right away. Game data is loaded first
// because the level choice, drop rates and formations are all read from it later.
bool GameController::PrepareMatch() {
    GameData::Instance()->LoadData();
    RegisterEvent();
    LoadObjectToPool();
    if (!Static::testMode)
        return true;
    if (HudFace* hud = HudFace::Current())
        hud->LoadLevelButton();
    return false;
}

// Connects the event posted by RemoveEnemy with the routine that closes the wave. WaveEnd is
// virtual, so a derived controller gets its own version started through this same listener.
void GameController::RegisterEvent() {
    EventDispatcherExtension::RegisterListener(
        this, EventID::WaveEnd,
        EventDispatcher::Callback(this, "WaveEnd", [this](const std::any&) { StartRoutine(WaveEnd()); }));
}

void GameController::LoadObjectToPool() {
    Pooling* pool = Pooling::Instance();
    auto prefill = [pool](const std::vector<std::string>& names, int times, std::string_view folder) {
        for (const auto& name : names)
            for (int i = 0; i < times; ++i)
                pool->ReturnObject(name, pool->SpawnObject(name, folder), 0);
    };
    prefill(effectNames, 6, "Effects/");
    prefill(bulletNames, 5, "Bullets/");
    prefill(itemNames, 1, "Items/");
}

std::shared_ptr<Level> GameController::ChooseLevel(int levelNumber) {
    auto& levels = GameData::Instance()->levels;
    if (levelNumber != 1)
        return levels[levelNumber];
    // Level 1 has two alternative versions; a stored choice outside them plays the regular one.
    int choice = SettingsStore::GetInt("inuselevel", 0);
    if (choice != 1 && choice != 2)
        return levels[1];
    auto level = levels[choice == 2 ? 1003 : 1002];
    // Written through the shared pointer into the stored level itself. The alternative then counts
    // as level 1 wherever levelNumber is read: the title on the HUD and the free revive in
    // GameLose.
    level->levelNumber = 1;
    return level;
}

// The order matters: currentLevel must be set before LoadLevelContent reads its drop list, and the
// ship must be set up before its fly-in plays.
void GameController::LoadLevel(int levelNumber) {
    currentLevelNumber = levelNumber;
    currentLevel = ChooseLevel(levelNumber);
    LoadLevelContent(levelNumber);
    SetupShip();
    PlayShipFlyIn();
    if (HudFace* hud = HudFace::Current()) {
        std::string pattern = UILocalization::Instance()->GetLocalizedValue("txt_current_level");
        hud->ShowText(Localization::LocalizationManager::Format(pattern, currentLevel->levelNumber));
        hud->SetTextStyle("txt_current_level");
    }
    OpenLevel(levelNumber);
}

void GameController::PlayShipFlyIn() {
    if (ShipController* ship = PlayerShip(); ship && ship->CurrentShip())
        ship->CurrentShip()->PlayFlyinAnimation();
}

void GameController::OpenLevel(int levelNumber) {
    if (InGameSound* sound = InGameSound::Instance()) {
        sound->PlayShipEngine(1, true);
        sound->PlayAmbienceWind();
        sound->PlaySoundTrack();
    }
    GameData::Instance()->dataKeeper->PlayLevel(levelNumber);
}

void GameController::LoadLevelContent(int levelNumber) {
    levelDropItems.clear();
    for (const LevelDropItem& entry : currentLevel->levelDropItems) {
        LevelDropItem item;
        item.itemName = entry.itemName;
        item.maxItemPerLevel = entry.maxItemPerLevel;
        // The rate is settled here, once per load: the level's own where useCustom is set,
        // otherwise the one from the item's general data. PickDropItem can then add up the rates
        // without looking at their source.
        item.dropRate =
            entry.useCustom ? entry.dropRate : GameData::Instance()->dropItems[entry.itemId]->itemDropRate;
        levelDropItems.push_back(item);
    }
    // Emptied before the builder runs, so that a level loaded earlier leaves no waves behind.
    // StartLevel needs at least one wave to be there afterwards.
    waveLists.clear();
    LoadEnemyByDifficult(levelNumber);
    if (floatingBG)
        floatingBG->SetActive(true);
}

// Test mode keeps the ship already selected in the scene; otherwise the choice comes from
// NaviFace, or from a default ShipInfo if there is none. Ship indices start at 0 and asset names
// at 1, so shipId 2 loads "Ship03".
void GameController::SetupShip() {
    ShipController* ship = PlayerShip();
    if (!ship)
        return;
    if (Static::testMode) {
        if (BaseShip* current = ship->CurrentShip())
            current->SetupShip(fmt::format("Ship0{}", ship->CurrentShipIndex() + 1),
                               current->currentShipEvolve, 1);
    } else {
        ShipInfo info = NaviFace::Current() ? NaviFace::Current()->GetCurrentShip() : ShipInfo{};
        ship->setCurrentShipIndex(info.shipId);
        ship->SetupShip(fmt::format("Ship0{}", info.shipId + 1), info.level, info.evolve);
    }
    // Comes last because it reads the shot names of the ship that has just been made current.
    MakeAhead(ship->CurrentShip());
}

namespace {
// What play builds most at its busiest: reaching a new peak of one of these in the middle of a level
// would build it then, so they are made at load (objects made ahead leave play exactly as it was).
struct Stock {
    const char* path;
    const char* name;
    size_t count;
    Pooling::Parking parking;
};
constexpr auto kList = Pooling::Parking::InList, kFolder = Pooling::Parking::InFolder;
constexpr Stock kMadeAhead[] = {
    {"Bullets/", "EnemyBullet", 32, kList},
    {"Bullets/", "GravoxEliteBullet", 6, kFolder},
    {"Bullets/", "ToxicZoneGravoxElite", 6, kFolder},
    {"Effects/", "BulletExplode", 48, kFolder}, // in a list, and in its folder as a missile's blast
    {"Effects/", "EnemyBulletExplode", 16, kList},
    {"Effects/", "EnemyExplode", 12, kFolder},
    {"Effects/", "Fx_powerUp_Damage", 2, kFolder},
    {"Effects/", "Fx_powerUp_Damage_Exp", 2, kFolder},
    {"Effects/", "CharacterDie", 2, kFolder},
    {"Effects/", "Fx_Enemies_Shield_Hit", 4, kFolder},
    {"Bullets/", "HeatSeekingMissile", 12, kFolder}, // two of the ship's salvos in the air at once
    {"Effects/", "SpitfireMissleExplode", 12, kFolder},
};
// Of each of the ship's own shots.
constexpr size_t kShipShotsAhead = 32;
} // namespace

// Without a ship only the fixed table is stocked; the ship's own three kinds of shot are left to
// be made when first needed.
void GameController::MakeAhead(const BaseShip* ship) {
    Pooling* pool = Pooling::Instance();
    for (const Stock& stock : kMadeAhead)
        pool->Prefill(stock.path, stock.name, stock.count, stock.parking);
    if (!ship)
        return;
    // The list holds addresses, since an initializer list of strings would copy each name.
    for (const std::string* shot : {&ship->bulletName, &ship->superBulletName, &ship->turretBulletName})
        pool->PrefillShot(*shot, kShipShotsAhead);
}

// ---------------------------------------------------------------- waves, clock and ratings

void GameController::StartLevel() {
    // Clears the totals that run across the whole level; what belongs to a single wave is reset in
    // StartWave.
    totalPlayTime = 0;
    greatRatingCount = 0;
    coolRatingCount = 0;
    currentWaveIndex = 0;
    currentPowerUpDropRate = defaultPowerUpDropRate;
    const GameWave& first = waveLists.at(0);
    // A level that opens with a boss formation shows the warning popup in place of the "wave 1 of
    // n" text.
    if (FormationKind(first.formationName) == WaveType::Boss) {
        if (NaviFace* navi = NaviFace::Current())
            navi->ShowPopupWarning();
    } else if (HudFace* hud = HudFace::Current()) {
        hud->StartWaveText(1, static_cast<int>(waveLists.size()));
    }
    WaveController::Instance()->StartWave(first);
    if (HudFace* hud = HudFace::Current())
        hud->ShowUI();
}

// Resets what belongs to one wave. waveTiming and waveTimer must be set before the clock starts,
// because RunWaveClock ends as soon as it finds waveTiming false. In the tutorial no clock is
// started, so the wave never grows harder with time.
void GameController::StartWave() {
    gameOver = false;
    waveTiming = true;
    difficultIncreaseTriggered = false;
    waveTimer = 0;
    currentPowerUpDropRate = defaultPowerUpDropRate;
    if (!showTutorial)
        StartWaveTimer();
    powerupCountDownRate = 1;
    // The same level and wave give the same seed on each try: level 3 at index 4 gives 3004. Seeds
    // of different levels stay apart as long as a level has fewer than 1000 waves.
    seedRandomWaveMeteorNew = currentLevelNumber * 1000 + currentWaveIndex;
}

void GameController::StartWaveTimer() {
    StartRoutine(WaveTimer());
}

void GameController::FixedUpdate() {
    // The longer a wave goes without a drop, the likelier the next one: DropItem compares this
    // rate with a roll from 0 to 99 and sets it back to the default after a success.
    currentPowerUpDropRate += powerupDropRateIncreasePerSec;
}

bool GameController::IsBossKind(WaveType type) {
    return type == WaveType::Boss || type == WaveType::MiniBoss;
}

// The wave is looked at once, when the clock starts. An untimed wave still has its time counted,
// for totalPlayTime, but shows the infinity sign in place of seconds and does not grow harder.
Routine GameController::WaveTimer() {
    const bool untimed = IsUntimed(waveLists.at(static_cast<size_t>(currentWaveIndex)));
    if (untimed && waveTimerText)
        waveTimerText->setText("∞");
    return RunWaveClock(!untimed, !untimed);
}

Routine GameController::RunWaveClock(bool showCount, bool growsHarder) {
    // The clock shows whole seconds: its text is written again only when the shown second changes.
    long shown = -1;
    // StopWaveTiming ends this loop by clearing the flag; the routine is not stopped in any other
    // way here.
    while (waveTiming) {
        // Game time: the revive offer holds time still, the death before it and the fly-back count.
        waveTimer += Time::deltaTime();
        // lrint rounds to the nearest second instead of cutting off, so the display goes from 01
        // to 02 at about 1.5 s. Since shown starts at -1, the first frame always writes the text.
        if (long second = std::lrint(waveTimer); showCount && waveTimerText && second != shown) {
            shown = second;
            waveTimerText->setText(fmt::format("{:02d}", second));
        }
        if (waveTimer >= maxTimePerWave && !difficultIncreaseTriggered) {
            // Set even when the wave may not grow harder, so the limit is handled once per wave;
            // StartWave clears it again.
            difficultIncreaseTriggered = true;
            if (growsHarder)
                WaveController::Instance()->DifficultIncrease();
        }
        co_await NextFrame();
    }
}

// Must run while currentWaveIndex still points at the ended wave, whose kind decides the rating.
// waveTimer keeps its value, so it must be called only once per wave or the time would be added
// twice.
int GameController::StopWaveTiming() {
    waveTiming = false;
    totalPlayTime += waveTimer;
    return RateWave(IsUntimed(waveLists.at(static_cast<size_t>(currentWaveIndex))));
}

// 1 is the best rating and 3 the lowest, with both limits included: 15 s gives 1, 20 s gives 2 and
// 23 s gives 3. A great wave also counts as cool, so a level of only great waves meets both
// conditions that LevelWin checks.
int GameController::RateWave(bool untimed) {
    if (untimed || waveTimer <= 15.0f) {
        ++greatRatingCount;
        ++coolRatingCount;
        return 1;
    }
    if (waveTimer <= 22.0f) {
        ++coolRatingCount;
        return 2;
    }
    return 3;
}

Routine GameController::WaveEnd() {
    // Copied before the first wait, because waveTimer is shared state that StartWave sets back to
    // 0.
    float clock = waveTimer;
    WaveController::Instance()->OnWaveEnd();
    int rating = StopWaveTiming();
    // Fixed here for the whole routine, as the index moves on further down.
    bool last = IsLastWave();
    if (last) {
        // After the last wave the ship's hit boxes go off, so that nothing left in the air can hit
        // it during the win sequence.
        if (ShipController* ship = PlayerShip())
            ship->DisableAllHitBox();
    } else if (dropItemPauseCountDownWhileWaveEnd) {
        // Holds the power-up countdown between waves; StartWave sets the rate to 1 again.
        powerupCountDownRate = 0;
    }
    co_await WaitForSeconds(0.05f);
    // Taken as a value, since the index and the list are not guaranteed to stay the same over the
    // waits that follow.
    WaveType endedKind = waveLists.at(static_cast<size_t>(currentWaveIndex)).waveType;
    if (endedKind != WaveType::Boss)
        if (HudFace* hud = HudFace::Current())
            hud->WaveEndText(rating);
    EventDispatcher::Publish(CampaignWaveEnded{endedKind, clock, last});
    if (!last) {
        co_await WaitForSeconds(nextWaveDelay);
        StartNextWave();
        co_return;
    }
    // Leaves the rating text on screen for a while before the win. A boss wave shows no such text
    // and goes on at once.
    if (endedKind != WaveType::Boss)
        co_await WaitForSeconds(1.5f);
    // The index now equals the number of waves. DropItem reads that as no wave being left, and
    // IsLastWave remains true.
    ++currentWaveIndex;
    if (ShipController* ship = PlayerShip())
        ship->SetUseMaxMagnetRange(true);
    EventDispatcher::Publish(LevelPassed{UIPlayerInfor::Instance() ? UIPlayerInfor::Instance()->CurrentLevel()
                                                                   : currentLevelNumber});
    GameWin();
}

// The guaranteed power-up is dropped before the wave begins. A boss formation gets the warning and
// its own music; other waves get their number, counted from 1, so index 2 of 5 shows as wave 3 of
// 5.
void GameController::StartNextWave() {
    ++currentWaveIndex;
    const GameWave& next = waveLists.at(static_cast<size_t>(currentWaveIndex));
    if (next.dropPowerUp)
        DropCertainItem(next.powerUpName);
    if (FormationKind(next.formationName) == WaveType::Boss) {
        if (NaviFace* navi = NaviFace::Current())
            navi->ShowPopupWarning();
        if (InGameSound* sound = InGameSound::Instance()) {
            sound->StopSoundTrack();
            sound->PlayBossSoundTrack();
        }
    } else if (HudFace* hud = HudFace::Current()) {
        hud->StartWaveText(currentWaveIndex + 1, static_cast<int>(waveLists.size()));
    }
    WaveController::Instance()->StartWave(next);
}

// ---------------------------------------------------------------- enemy list

void GameController::AddEnemy(BaseEnemy* baseEnemy) {
    // Each entry holds the wave open: WaveEnd is posted only when a removal leaves this list
    // empty.
    enemies.emplace_back(baseEnemy);
}

// An enemy that is not on the list goes back to the pool but gets no Die call and posts no event,
// so a second removal cannot end the wave twice. The enemy is still used after ReturnObject, so
// the pool has to keep the object alive.
void GameController::RemoveEnemy(BaseEnemy* enemy, bool killed) {
    if (!enemy)
        return;
    Pooling::Instance()->ReturnObject(enemy->gameObject()->name(), enemy->gameObject(), 0);
    Tweens::Kill(enemy->transform());
    auto it = std::find(enemies.begin(), enemies.end(), Ref<BaseEnemy>(enemy));
    if (it == enemies.end())
        return;
    // Erased before Die runs, so code reached from there sees a list without this enemy.
    enemies.erase(it);
    enemy->Die(killed);
    if (enemies.empty())
        EventDispatcherExtension::PostEvent(this, EventID::WaveEnd);
}

// The position is read first, while the body is still where it died. Drops are made before
// RemoveEnemy because they need the enemy on the list: DropItem counts it among those left, and an
// unlisted one pays out nothing. A Hoarder is the exception and gives its item in either case.
void GameController::EnemyDie(BaseEnemy* enemy) {
    Vector3 p = enemy->transform()->position();
    if (enemy->gameObject()->name() == "Hoarder")
        HoarderDropItem(enemy, p);
    if (std::find(enemies.begin(), enemies.end(), Ref<BaseEnemy>(enemy)) != enemies.end()) {
        DropItem(enemy, p);
        DropGold(enemy, p);
    }
    RemoveEnemy(enemy, true);
    WaveController::Instance()->EnemyDie(enemy);
    WaveController::Instance()->CheckLoopEnemy();
}

// Empties the list without posting WaveEnd, so the match does not move on. Taking from the back
// until nothing is left holds no iterator across Die, which may run code that changes the list.
void GameController::ClearAllEnemy() {
    while (!enemies.empty()) {
        Ref<BaseEnemy> enemy = enemies.back();
        enemies.pop_back();
        if (!enemy)
            continue;
        Tweens::Kill(enemy->transform());
        enemy->Die(false);
        Pooling::Instance()->ReturnObject(enemy->gameObject()->name(), enemy->gameObject(), 0);
    }
}

// Goes through RemoveEnemy, so unlike ClearAllEnemy the last removal posts WaveEnd and the match
// moves on. The enemies do not count as killed.
void GameController::ClearAllEnemyCheckWaveEnd() {
    while (!enemies.empty())
        RemoveEnemy(enemies.back().get(), false);
}

// Fills nearestScratch with the enemies on screen, nearest first. Squared distances order the same
// way as real ones and save the square root. Each entry moves forward past those strictly farther
// away: 9, 4, 4 becomes 4, 4, 9 with the two fours in their old order.
void GameController::SortByDistance(const Transform* source) {
    distanceScratch.clear();
    Vector3 from = source->position();
    for (const auto& enemy : enemies)
        if (enemy && enemy->inScreen)
            distanceScratch.emplace_back((enemy->transform()->position() - from).sqrMagnitude(),
                                         enemy->transform());
    // Ties keep list order, and std::stable_sort would take a buffer from the heap.
    for (size_t i = 1; i < distanceScratch.size(); ++i)
        for (size_t j = i; j > 0 && distanceScratch[j].first < distanceScratch[j - 1].first; --j)
            std::swap(distanceScratch[j], distanceScratch[j - 1]);
    nearestScratch.clear();
    for (const auto& [distance, transform] : distanceScratch)
        nearestScratch.push_back(transform);
}

// One pass without sorting or the scratch lists, for callers that need a single target. Null if no
// enemy is on screen; of two equally near, the one earlier in the list wins.
Transform* GameController::EnemyNearestToObject(const Transform* source) {
    Transform* best = nullptr;
    float bestDistance = 0;
    Vector3 from = source->position();
    for (const auto& enemy : enemies) {
        if (!enemy || !enemy->inScreen)
            continue;
        float d = (enemy->transform()->position() - from).sqrMagnitude();
        if (!best || d < bestDistance) {
            best = enemy->transform();
            bestDistance = d;
        }
    }
    return best;
}

// The result is a view of a member that the next call overwrites, so it must be used at once or
// copied. The same goes for EnemiesOnScreen.
const std::vector<Transform*>& GameController::EnemysNearestToObject(const Transform* source) {
    SortByDistance(source);
    return nearestScratch;
}

const std::vector<Transform*>& GameController::EnemiesOnScreen() {
    onScreenScratch.clear();
    for (const auto& enemy : enemies)
        if (enemy && enemy->inScreen)
            onScreenScratch.push_back(enemy->transform());
    return onScreenScratch;
}

// ---------------------------------------------------------------- bullets

void GameController::AddEnemyBullet(Bullet* bullet) {
    enemyBullets.emplace_back(bullet);
}

// The bullet goes back to the pool whether or not it was on the list.
void GameController::RemoveEnemyBullet(Bullet* bullet) {
    if (auto it = std::find(enemyBullets.begin(), enemyBullets.end(), Ref<Bullet>(bullet));
        it != enemyBullets.end())
        enemyBullets.erase(it);
    Pooling::Instance()->ReturnBullet(bullet, 0);
}

void GameController::RemoveBullet(Bullet* bullet) {
    Pooling::Instance()->ReturnBullet(bullet, 0);
}

// ---------------------------------------------------------------- drops

bool GameController::PickDropItem(Vector3 position) {
    ShipController* ship = PlayerShip();
    candidateScratch.clear();
    int total = 0;
    for (const LevelDropItem& entry : levelDropItems) {
        // A kind that is already on the field is left out, so this draw never puts a second one of
        // it there.
        bool onField = std::any_of(items.begin(), items.end(), [&](const Ref<Item>& item) {
            return item && item->itemName == entry.itemName;
        });
        if (onField)
            continue;
        // Kinds the ship could not use now are left out too: a gun upgrade at full power, a shield
        // while one is up.
        if (ship && entry.itemName == "ItemGunUpgrade" && ship->CurrentPowerUp() >= ship->MaxPowerUp())
            continue;
        if (ship && entry.itemName == "ItemShield" && ship->Shielding())
            continue;
        // Rates are cut to whole numbers, so one below 1 adds nothing. Its total then equals the
        // one before it, and it can never be the first above the roll.
        total += static_cast<int>(entry.dropRate);
        candidateScratch.push_back({&entry, total});
    }
    // Nothing can be drawn, and a roll needs a range that is not empty.
    if (total <= 0)
        return false;
    int x = Random::Range(0, total);
    for (const Candidate& candidate : candidateScratch)
        if (candidate.cumulative > x) {
            // The spawned item takes the table's name, since that is what the check for kinds on
            // the field compares.
            SpawnItem(candidate.item->itemName, position)->itemName = candidate.item->itemName;
            return true;
        }
    return false;
}

// The pooled object must carry an Item component, as the pointer is used without a check. Whatever
// is spawned here joins items, coins included, and so counts toward the limit in DropItem.
Item* GameController::SpawnItem(const std::string& name, Vector3 position) {
    GameObject* object = Pooling::Instance()->SpawnObject(name, position, true, "Items/");
    Item* item = object->GetComponent<Item>();
    item->InititalScatter();
    AddDropItem(item);
    return item;
}

void GameController::DropItem(BaseEnemy* enemy, Vector3 position) {
    // After the last wave there is no wave left to be cleared; an endless run always has one.
    bool inWave = isEndless() || currentWaveIndex < static_cast<int>(waveLists.size());
    if (inWave && enemy->enemyType != EnemyType::Boss && enemy->enemyType != EnemyType::MiniBoss) {
        // Ordinary enemies stop dropping once a fifth of the wave or less is left, the dying one
        // included: in a wave of 20 a death with 5 listed may drop something, with 4 it may not.
        // Bosses and mini-bosses skip this test.
        auto waveCount = static_cast<float>(CurrentGameWave().enemies->size());
        if (waveCount * 0.2f >= static_cast<float>(enemies.size()))
            return;
    }
    int r = Random::Range(0, 100);
    // The roll runs from 0 to 99, so a rate of 30 succeeds 30 times in 100 and a rate of 100 or
    // more each time. Two items already on the field, coins among them, block the drop.
    if (!(currentPowerUpDropRate > static_cast<float>(r)) || items.size() > 1)
        return;
    PickDropItem(position);
    // Falls back even if PickDropItem found nothing to give, so the chance has to build up again.
    currentPowerUpDropRate = defaultPowerUpDropRate;
}

// Skips the chance roll, the remaining-enemies test and the limit on items; only the choice of a
// usable kind in PickDropItem still applies.
void GameController::HoarderDropItem(BaseEnemy* /*hoarder*/, Vector3 position) {
    PickDropItem(position);
}

void GameController::DropCertainItem(const std::string& itemName) {
    SpawnItem(itemName, {0, 0.2f, 0})->itemName = itemName;
}

// The digit chooses the template, while all coins share the itemName "Coin". The worth is set
// separately and need not match the template.
void GameController::SpawnCoin(int value, int templateDigit, Vector3 position) {
    Item* item = SpawnItem(fmt::format("Coin{}", templateDigit), position);
    item->itemName = "Coin";
    if (auto* coin = dynamic_cast<Coin*>(item))
        coin->coinValue = value;
}

void GameController::DropGold(BaseEnemy* enemy, Vector3 position) {
    if (isTestShip())
        return;
    int gold = enemy->goldCarry;
    // Cleared before anything is spawned, so a second call for the same enemy pays nothing.
    enemy->goldCarry = 0;
    while (gold > 0) {
        int value = gold;
        int digit = 1;
        // Takes the first value that fits, so CoinValues has to run from large to small. With
        // values of 100, 20, 5 and 1, gold of 27 would become one Coin3, one Coin2 and two Coin1.
        // If no value fits, the rest goes into a single Coin1 and the loop ends.
        for (size_t k = 0; k < Static::CoinValues.size(); ++k)
            if (gold >= Static::CoinValues[k]) {
                value = Static::CoinValues[k];
                digit = 4 - static_cast<int>(k);
                break;
            }
        SpawnCoin(value, digit, position);
        gold -= value;
    }
    // A boss scatters seven more coins of value 1 on top of the gold it carried.
    if (enemy->enemyType == EnemyType::Boss)
        for (int i = 0; i < 7; ++i)
            SpawnCoin(1, 1, position);
}

void GameController::AddDropItem(Item* item) {
    items.emplace_back(item);
}

// Taken off the list and out of the magnet before it goes to the pool, so neither keeps hold of an
// object that may be handed out again as something else.
void GameController::RemoveDropItem(Item* item) {
    if (auto it = std::find(items.begin(), items.end(), Ref<Item>(item)); it != items.end())
        items.erase(it);
    if (ShipController* ship = PlayerShip(); ship && ship->magnet)
        ship->magnet->RemoveItem(item);
    Pooling::Instance()->ReturnObject(item->gameObject()->name(), item->gameObject(), 0);
}

// ---------------------------------------------------------------- win and loss

bool GameController::isGameEnd() const {
    if (!IsLastWave())
        return false;
    if (enemies.empty())
        return true;
    // A boss or mini-boss whose fight behaviour has died ends the level while its death still plays.
    const BaseEnemy* first = enemies.front().get();
    if (!first)
        return false;
    switch (CurrentGameWave().waveType) {
    case WaveType::Boss:
        if (const auto* boss = first->GetComponent<MobBehavior>())
            return boss->Dead();
        return false;
    case WaveType::MiniBoss:
        if (const auto* miniBoss = first->GetComponent<MinibossBehavior>())
            return miniBoss->Dead();
        return false;
    default:
        return false;
    }
}

void GameController::GameWin() {
    gameOver = true;
    isWon = true;
    if (ShipController* ship = PlayerShip())
        StartRoutine(ship->ToInfinityAndBeyond());
    if (NaviFace* navi = NaviFace::Current())
        navi->ShowPopupQuestInGame();
}

// The gold list has one entry, or two when the level had not been passed before and its reward is
// added. The two flags ask whether each wave was cool or great: with 10 waves, one of them
// finished in 20 s, coolRatingCount is 10 and greatRatingCount 9, so only the first flag holds.
void GameController::LevelWin() {
    std::vector<int> gold{collectedGold};
    NaviFace* navi = NaviFace::Current();
    if (navi && !navi->isLevelPassed())
        gold.push_back(currentLevel->levelReward);
    if (navi)
        navi->ShowPopupVictory(true, coolRatingCount == static_cast<int>(waveLists.size()),
                               greatRatingCount == static_cast<int>(waveLists.size()), gold);
}

// 0 outside a boss wave, otherwise the phase counted from 1. When no boss with a MobBehavior is
// listed, the result is 4.
int GameController::BossPhaseAtDeath() const {
    if (waveLists.at(static_cast<size_t>(currentWaveIndex)).waveType != WaveType::Boss)
        return 0;
    auto boss = std::find_if(enemies.begin(), enemies.end(),
                             [](const Ref<BaseEnemy>& e) { return e && e->enemyType == EnemyType::Boss; });
    const MobBehavior* fight = boss == enemies.end() ? nullptr : (*boss)->GetComponent<MobBehavior>();
    return fight ? fight->CurrentPhaseIndex() + 1 : 4;
}

// How much of the current wave is done, as a fraction. A boss counts by lost health, other waves
// by enemies gone: 5 left of 20 gives 0.75. A wave without enemies returns 0 before the division.
float GameController::CurrentWaveShare() const {
    const GameWave& wave = waveLists.at(static_cast<size_t>(currentWaveIndex));
    if (FormationKind(wave.formationName) == WaveType::Boss) {
        for (const auto& enemy : enemies)
            if (enemy && enemy->enemyType == EnemyType::Boss)
                return 1 - enemy->health.GetHealthLeftPercent();
        return 0; // the boss is not in play: nothing of it is destroyed
    }
    auto count = static_cast<float>(wave.enemies->size());
    if (count <= 0)
        return 0;
    return (count - static_cast<float>(enemies.size())) / count;
}

void GameController::GameLose() {
    // In test mode, on level 1 or once the level is already decided, the ship just revives and the
    // loss is neither shown nor published.
    if (Static::testMode || currentLevel->levelNumber == 1 || isGameEnd()) {
        if (ShipController* ship = PlayerShip())
            ship->Revive();
        return;
    }
    isWon = false;
    auto count = static_cast<float>(waveLists.size());
    // Finished waves plus the done part of this one, each wave weighing the same: at index 2 of 5
    // with half the wave gone, 0.4 + 0.2 * 0.5 = 0.5.
    float share = static_cast<float>(currentWaveIndex) / count + (1 / count) * CurrentWaveShare();
    if (NaviFace* navi = NaviFace::Current())
        navi->ShowPopupDieCownDown(share);
    EventDispatcher::Publish(ShipDown{currentWaveIndex + 1, BossPhaseAtDeath()});
}

// ---------------------------------------------------------------- wave building

int GameController::GetEnemyPoint(const std::vector<Enemy>& enemyList) {
    int points = 0;
    for (const Enemy& enemy : enemyList)
        points += enemy.difficultPoint;
    return points;
}

void GameController::LoadEnemyByDifficult(int levelNumber) {
    WaveBuilder(*this, levelNumber).Build();
}

// Evolves random enemies until their points reach mobType times the starting sum: 20 points and a
// mobType of 1.5 aim for 30. The last step may overshoot, as a mirrored pair changes together.
// eses and enms must match index by index, since a slot found in one is used to change the other.
void GameController::SetEnemyByWaveDiffcult(std::vector<EnemySlot>& eses, std::vector<Enemy>& enms,
                                            const Formation& formation, const Difficult& waveDifficult) {
    GameData* data = GameData::Instance();
    float target = waveDifficult.mobType * static_cast<float>(GetEnemyPoint(enms));
    auto points = static_cast<float>(GetEnemyPoint(enms));
    int failed = 0;
    // Picks that cannot evolve are counted over the whole run and not reset by a success. As many
    // of them as there are enemies end the loop, even below the target.
    while (target > points && failed < static_cast<int>(enms.size())) {
        auto idx = static_cast<size_t>(Random::Range(0, static_cast<int>(enms.size())));
        if (!enms[idx].EvolveAble()) {
            ++failed;
            continue;
        }
        // A copy, because the next line overwrites the enemy that holds this name, and the
        // mirrored slot needs it afterwards.
        std::string evolved = enms[idx].evolveTo;
        enms[idx] = Enemy(*data->enemies[evolved]);
        const std::string& id = eses[idx].slotId;
        auto dot = id.find('.');
        int column = 0;
        std::from_chars(id.data() + dot + 1, id.data() + id.size(), column);
        // Slot ids have the form row.column with columns from 0, and the partner sits the same
        // distance from the other side: with 7 columns, "2.1" pairs with "2.5", while "2.3" is its
        // own partner. The partner takes on the same evolved kind whatever it was before, which
        // keeps the formation symmetrical.
        std::string mirror = id.substr(0, dot + 1) + std::to_string(formation.columnCount - 1 - column);
        for (size_t k = 0; k < eses.size(); ++k)
            if (eses[k].slotId == mirror) {
                enms[k] = Enemy(*data->enemies[evolved]);
                break;
            }
        points = static_cast<float>(GetEnemyPoint(enms));
    }
}

// Overwrites one creep in place, so the number of enemies and their match with the slots stay the
// same. Without a creep in the wave nothing changes and hoarderCount is not used up.
void GameController::ReplaceCreepWithHoarder(std::vector<Enemy>& enms, GameWave& gameWave,
                                             float hoarderGold) {
    std::vector<size_t> creeps;
    for (size_t i = 0; i < enms.size(); ++i)
        if (enms[i].enemyType == EnemyType::Creep)
            creeps.push_back(i);
    if (creeps.empty())
        return;
    // A uniform pick, as putting the candidates in random order and taking the first is.
    size_t chosen = creeps[static_cast<size_t>(Random::Range(0, static_cast<int>(creeps.size())))];
    gameWave.hoarderGold = hoarderGold;
    enms[chosen] = Enemy(*GameData::Instance()->enemies["Hoarder"]);
    --hoarderCount;
}

// The map is keyed by the data entry, while the pool uses that entry's enemyName. A count of 0
// still makes one body, and a Hoarder is always made ready because it can replace a creep.
void GameController::LoadEnemyToPool(const std::map<std::string, int>& enemyList) {
    Pooling* pool = Pooling::Instance();
    // Every body is made and set up the same way: a copy of a made body would be built again from
    // its template and lose the name and the animator that the set-up gives it.
    std::vector<GameObject*> made;
    auto prepare = [pool, &made](const std::string& name, int count) {
        made.clear();
        // All taken out before any goes back, or the pool would hand the first one out again.
        for (int i = 0; i < std::max(count, 1); ++i) {
            // A kind whose body is not built has no template: the pool reports it as a content error.
            GameObject* object = pool->SpawnObject(name, false, "Enemies/");
            auto* body = object->GetComponent<BaseEnemy>();
            body->SetPreference();
            body->enemyName = name;
            made.push_back(object);
        }
        for (GameObject* object : made)
            pool->ReturnObject(name, object, 0);
    };
    GameData* data = GameData::Instance();
    for (const auto& [name, count] : enemyList)
        prepare(data->enemies[name]->enemyName, count);
    prepare("Hoarder", 1);
}

// Passes plain pointers, as GameData goes on owning the formations.
void GameController::LoadObstacleAndEntryToPool(const Level& level) {
    std::vector<const Formation*> formations;
    for (const LevelWave& w : level.levelWaves)
        formations.push_back(GameData::Instance()->formations[w.formationName].get());
    LoadObstacleAndEntryToPool(formations);
}

void GameController::LoadObstacleAndEntryToPool(const std::vector<const Formation*>& formations) {
    std::map<std::string, int> obstacles;
    std::map<std::string, int> entries{{"EnemyCarrier", 0}, {"EnemyLeapTrail", 0}};
    // Keeps the largest need of any one formation, not the sum: 3 barriers in one and 5 in another
    // give 5, which is enough as long as formations do not share the field.
    auto keepMax = [](std::map<std::string, int>& counts, const std::string& name, int count) {
        auto [it, added] = counts.emplace(name, count);
        if (!added)
            it->second = std::max(it->second, count);
    };
    for (const Formation* formation : formations) {
        const Formation& f = *formation;
        int lasers = 0, arms = 0, barriers = 0, hard = 0;
        for (const ObstacleObject& group : f.obstacleObjects) {
            lasers += static_cast<int>(group.pairNodes.size());
            for (const ObstacleNode& node : group.obstacleNodes) {
                arms += node.armCount;
                (node.obstacleName == "BarrierHard" ? hard : barriers) += 1;
            }
        }
        keepMax(obstacles, "Obstacle", static_cast<int>(f.obstacleObjects.size()));
        // Each node pair takes one laser and each arm takes another, plus an ArmEnd of its own.
        // Two pairs and nodes with 3 and 1 arms need 6 BarrierLazer and 4 ArmEnd.
        keepMax(obstacles, "BarrierLazer", lasers + arms);
        keepMax(obstacles, "ArmEnd", arms);
        keepMax(obstacles, "Barrier", barriers);
        keepMax(obstacles, "BarrierHard", hard);
        keepMax(entries, "EnemyCarrier", static_cast<int>(f.carrierEntries.size()));
        keepMax(
            entries, "EnemyLeapTrail",
            static_cast<int>(std::count_if(f.enemyList.begin(), f.enemyList.end(), [](const EnemySlot& s) {
                return s.entryType == EntryType::LeapEntry;
            })));
    }
    Pooling* pool = Pooling::Instance();
    auto fill = [pool](const std::map<std::string, int>& counts, const char* folder) {
        for (const auto& [name, count] : counts)
            for (int i = 0; i < count; ++i)
                pool->ReturnObject(name, pool->SpawnObject(name, false, folder), 0);
    };
    fill(obstacles, "Obstacles/");
    fill(entries, "EnemyEntry/");
}
