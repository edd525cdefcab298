/*
 * Stands between the screens and the saved game: gold, pieces and ship records live in
 * GameData::Keeper, while this singleton adds the limits, prices and notices around them. A paid
 * ship change runs in a fixed order: find the ship's config row, test the limits, take the payment
 * through AddGold or AddShipPiece, change the save, then announce it. PostEvent prompts a refresh,
 * and Publish carries what was spent or improved. Init has to run before the skill methods,
 * because it creates the player data they work on.
 */
#include "state/UIPlayerInfor.h"

#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/content/Formula.h"
#include "data/content/ShipData.h"
#include "data/types/PlayerEvents.h"
#include "state/PlayServices.h"
#include "state/QuestBook.h"

#include "engine/io/Log.h"
#include "engine/io/SettingsStore.h"
#include "engine/loop/Application.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <exception>

namespace {

UIPlayerInfor* playerInforInstance = nullptr;

// The event goes out with an empty payload, so a listener has to read the new values from the game
// state itself.
void PostPlayerEvent(EventID id) {
    EventDispatcher::Instance()->PostEvent(id, std::any());
}

} // namespace

UIPlayerInfor* UIPlayerInfor::Instance() {
    return playerInforInstance;
}

void UIPlayerInfor::Awake() {
    // A second copy, such as one from a scene loaded again, removes itself and returns before it
    // can replace the surviving instance.
    if (playerInforInstance && playerInforInstance != this) {
        engine::Destroy(gameObject());
        return;
    }
    playerInforInstance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void UIPlayerInfor::OnDestroy() {
    // The test matters for a duplicate destroyed in Awake: its OnDestroy must not clear the
    // pointer to the instance that stays.
    if (playerInforInstance == this)
        playerInforInstance = nullptr;
}

const ::UpgradeShip* UIPlayerInfor::ShipRow(int shipId) {
    return UIConfig::Instance().GetUpgradeConfig().GetShipConfig(shipId);
}

int UIPlayerInfor::levelUnlock() const {
    return GameData::Keeper()->GetMaxLevel();
}

void UIPlayerInfor::Init() {
    _curModePlay = MODE_PLAY::HOME;
    _currentTab = TAB_TYPE::TAB_PLAY;
    currentLevel = 1;
    GameData::Keeper()->NewSession();
    SetCurrentShip(GameData::Keeper()->CurrentSelectedShipId());
    // playerData() dereferences this optional without a check, so it may be called only once this
    // line has run. A repeated Init replaces the old object with a fresh one.
    _playerData.emplace();
    if (PlayServices* services = PlayServices::Current())
        services->StartSession();
    UpdateRetention();
}

void UIPlayerInfor::UpdateRetention() {
    int64_t now = Static::CurrentTimeInSecond();
    const PlayServices* services = PlayServices::Current();
    int64_t firstOpen = services ? services->FirstOpenTime() : 0;
    float days = static_cast<float>(now - firstOpen) / 60.0f / 60.0f / 24.0f;
    // The cast drops the fraction, so 1.9 days after the first opening still counts as day 1. A
    // mark is set only when the game starts on exactly that day: a player who returns on day 4
    // gets no mark for day 3.
    int whole = static_cast<int>(days);
    for (int mark : {1, 3, 7, 14, 30}) {
        std::string key = "retent_d" + std::to_string(mark);
        if (whole == mark && engine::SettingsStore::GetInt(key, 0) == 0)
            engine::SettingsStore::SetInt(key, 1);
    }
    int64_t midnight = Static::LocalMidnightInSecond(now);
    // Midnights are compared rather than clock times, so a second start on the same date gives a
    // difference of 0 and is not counted, while the next midnight, 86400 seconds later, is. With
    // nothing stored the default of 0 makes the first start count.
    if (midnight - engine::SettingsStore::GetInt("lastplayedday", 0) > 86399) {
        engine::SettingsStore::SetInt(
            "totalPlayDay",
            engine::Mathf::SaturatingAdd(engine::SettingsStore::GetInt("totalPlayDay", 0), 1));
        engine::SettingsStore::SetInt("lastplayedday", static_cast<int>(midnight));
    }
}

void UIPlayerInfor::SetCurrentShip(int shipId) {
    if (!HasOwnShip(shipId))
        shipId = 0;
    // This is a copy of the saved record. A later upgrade or evolution changes the keeper's record
    // but not this one, until SetCurrentShip is called again. If not even ship 0 is owned, the
    // previous copy stays.
    if (const ShipInfo* owned = GameData::Keeper()->GetShipInfo(shipId))
        currentChosenShip = *owned;
    GameData::Keeper()->SetCurrentSelectedShipId(shipId);
    PostPlayerEvent(EventID::SET_INFO_PILOT);
}

bool UIPlayerInfor::AddGold(float gold, bool isNoti) {
    if (!GameData::Keeper()->AddGold(static_cast<int>(gold)))
        return false;
    // Reached only after the save has accepted the amount. The spend is reported as a positive
    // number: AddGold(-250, true) publishes 250. The flag is false for gold here and true in
    // AddCrystal.
    if (gold < 0)
        EventDispatcher::Publish(CurrencySpent{false, -gold});
    if (isNoti)
        PostPlayerEvent(EventID::UpdateGoldAndRuby);
    return true;
}

bool UIPlayerInfor::AddCrystal(float crystal) {
    if (!GameData::Keeper()->AddCrystal(static_cast<int>(crystal)))
        return false;
    if (crystal < 0)
        EventDispatcher::Publish(CurrencySpent{true, -crystal});
    PostPlayerEvent(EventID::UpdateGoldAndRuby);
    return true;
}

// Sends each kind of reward to the store that keeps it. The amount comes from sum alone, so the
// small and medium crystal items differ in name but not in effect.
bool UIPlayerInfor::AddReward(ITEM_NAME reward, int sum) {
    DataKeeper& keeper = *GameData::Keeper();
    switch (reward) {
    case ITEM_NAME::CRYSTAL_SMALL_AMOUNT:
    case ITEM_NAME::CRYSTAL_MEDIUM_AMOUNT:
        return AddCrystal(static_cast<float>(sum));
    case ITEM_NAME::GOLD_SMALL_AMOUNT:
        return AddGold(static_cast<float>(sum), true);
    case ITEM_NAME::GOLD_BOOST:
    case ITEM_NAME::HERO_GALAXY:
    case ITEM_NAME::BRAVE_PILOT:
        keeper.AddBuffTime(ToString(reward), static_cast<float>(sum));
        PostPlayerEvent(EventID::UPDATE_BUFF);
        return true;
    case ITEM_NAME::DAMAGE_BOOST:
        keeper.AddBoosterGun(sum);
        return true;
    case ITEM_NAME::SHIELD_BOOST:
        keeper.AddBoosterShield(sum);
        return true;
    case ITEM_NAME::OVERLOAD_BOOST:
        keeper.AddBoosterOverload(sum);
        return true;
    case ITEM_NAME::TRAINING_CARD:
        return keeper.EarnTrainingCard(sum);
    case ITEM_NAME::FREE_REVIVE:
        return keeper.AddFreeRevive(sum);
    case ITEM_NAME::SUPPLY_BOX:
        return keeper.AddFreeSupplyBox(sum);
    // Any item without a case of its own is booked as a ship piece under its own name, so a new
    // kind of reward that is not a piece needs a case above.
    default:
        return AddShipPiece(reward, sum, true);
    }
}

bool UIPlayerInfor::AddShipPiece(ITEM_NAME itemName, int sum, bool isNoti) {
    if (!GameData::Keeper()->AddItem(ToString(itemName), sum))
        return false;
    if (isNoti)
        PostPlayerEvent(EventID::UpdateUI);
    return true;
}

bool UIPlayerInfor::AddShipPiece(int idShip, int sum, bool isNoti) {
    const ::UpgradeShip* row = ShipRow(idShip);
    return row && AddShipPiece(row->itemNamePieceForUpgrade, sum, isNoti);
}

int UIPlayerInfor::GetShipLevel(int shipId) const {
    // Id 1 reads the keeper's ship 0. The other ship methods pass their id on unchanged, which is
    // why GetGoldForLevelUp asks the keeper directly instead of calling this.
    return GameData::Keeper()->GetShipLevel(shipId - 1);
}

bool UIPlayerInfor::HasOwnShip(int id) const {
    return GameData::Keeper()->GetShipInfo(id) != nullptr;
}

std::vector<ShipInfo>& UIPlayerInfor::GetListOwnedShip() {
    return GameData::Keeper()->GetListShips();
}

bool UIPlayerInfor::CanPlayLevel(int level) const {
    if (GameData::Keeper()->TotalStar() < Static::GetStarLevelRequirement(level))
        return false;
    return GameData::Keeper()->IsLevelPlayable(level);
}

void UIPlayerInfor::SetActiveBoost(BOOSTER_TYPE type, bool status) {
    switch (type) {
    case BOOSTER_TYPE::GUN:
        isGunBoostActived = status;
        break;
    case BOOSTER_TYPE::OVERLOAD:
        isOverloadBoostActived = status;
        break;
    case BOOSTER_TYPE::SHIELD:
        isShieldBoostActived = status;
        break;
    }
    // Keeps the list in step with the flags. The search prevents a duplicate when a booster is
    // switched on twice, and makes switching off an unused one harmless. Entries stay in the order
    // of activation.
    auto it = std::find(listBoosterUsed.begin(), listBoosterUsed.end(), type);
    if (status && it == listBoosterUsed.end())
        listBoosterUsed.push_back(type);
    else if (!status && it != listBoosterUsed.end())
        listBoosterUsed.erase(it);
}

// The background follows the evolution stage of the owned ship that uses this piece. Pieces of a
// ship not yet owned, and items that are no pieces, get the item's own background.
std::string UIPlayerInfor::GetSpBgItemPieceShipFromItem(ITEM_NAME itemName) {
    UIConfig& config = UIConfig::Instance();
    for (const ShipInfo& ship : GetListOwnedShip()) {
        const ::UpgradeShip* row = config.GetUpgradeConfig().GetShipConfig(ship.shipId);
        if (row && row->itemNamePieceForUpgrade == itemName)
            return config.GetUpgradeConfig().GetSpriteBackForEvole(ship.evolve);
    }
    return config.GetItemConfig().GetSpriteBgItem(itemName);
}

float UIPlayerInfor::GetGoldForLevelUp(int shipId) const {
    return static_cast<float>(Formula::UpgradeShipCost(GameData::Keeper()->GetShipLevel(shipId)));
}

bool UIPlayerInfor::UpgradeShip(int shipId, bool isFree) {
    float cost = GetGoldForLevelUp(shipId);
    const ShipInfo* ship = GameData::Keeper()->GetShipInfo(shipId);
    const ::UpgradeShip* row = ShipRow(shipId);
    // A free upgrade skips the gold test but still needs an owned ship and a config row. Gold
    // equal to the cost is enough.
    if (!ship || !row || (cost > static_cast<float>(GameData::Keeper()->Gold()) && !isFree))
        return false;
    if (ship->level >= row->max_level)
        return false;
    // Paid before the level is raised, so a refused payment leaves the ship as it was.
    if (!isFree && !AddGold(-cost, true))
        return false;
    GameData::Keeper()->UpgradeShip(shipId);
    EventDispatcher::Publish(ShipImproved{ShipImproved::Kind::Upgrade, static_cast<int>(cost)});
    PostPlayerEvent(EventID::UpdateUI);
    return true;
}

// Tests only the level cap of the current stage: 15 at evolve 0, 45 at evolve 2. CheckCanUpgrade
// looks only at ownership and gold, so a full answer needs both.
bool UIPlayerInfor::CanUpgradeShip(int shipId) const {
    const ShipInfo* ship = GameData::Keeper()->GetShipInfo(shipId);
    return ship && ship->level < GetMaxLevelForEvolve(ship->evolve);
}

bool UIPlayerInfor::CheckCanUpgrade(int idShip) const {
    return HasOwnShip(idShip) && GetGoldForLevelUp(idShip) <= static_cast<float>(GameData::Keeper()->Gold());
}

int UIPlayerInfor::GetNumPieceToEvolve(int numEvolve) {
    // Stages 1, 2 and 3 cost 20, 50 and 80 pieces (30 * 2 - 10 = 50); any other number gives 10.
    return numEvolve >= 1 && numEvolve <= 3 ? 30 * numEvolve - 10 : 10;
}

bool UIPlayerInfor::EvolveShip(int shipId) {
    const ShipInfo* ship = GameData::Keeper()->GetShipInfo(shipId);
    const ::UpgradeShip* row = ShipRow(shipId);
    if (!ship || !row)
        return false;
    // The price belongs to the stage being reached, so a ship at evolve 0 pays for stage 1, which
    // is 20 pieces.
    int need = GetNumPieceToEvolve(ship->evolve + 1);
    if (GetShipPieceQuantity(shipId) < need || ship->evolve >= row->max_evolve)
        return false;
    if (!AddShipPiece(shipId, -need, true))
        return false;
    GameData::Keeper()->EvolveShip(shipId);
    // Taking the pieces has already posted UpdateUI, but with the ship still at its old stage.
    // This second post is the one that shows the new stage.
    PostPlayerEvent(EventID::UpdateUI);
    EventDispatcher::Publish(ShipImproved{ShipImproved::Kind::Evolve, 0, row->num_peice_to_evole});
    return true;
}

bool UIPlayerInfor::UnlockShip(int shipId) {
    const ::UpgradeShip* row = ShipRow(shipId);
    if (!row || HasOwnShip(shipId))
        return false;
    int cost = row->num_peice_to_unlock;
    if (GetShipPieceQuantity(shipId) < cost || !AddShipPiece(shipId, -cost, true))
        return false;
    DOUnlockShip(shipId);
    PostPlayerEvent(EventID::UpdateUI);
    EventDispatcher::Publish(ShipImproved{ShipImproved::Kind::Unlock, 0, cost});
    return true;
}

// Grants the ship without taking pieces, checking ownership or posting an event; UnlockShip does
// those around it. Without a config row the id itself is cast to the ship's name.
ShipInfo UIPlayerInfor::DOUnlockShip(int shipId) {
    const ::UpgradeShip* row = ShipRow(shipId);
    return GameData::Keeper()->UnlockShip(shipId, row ? row->nameShip : static_cast<SHIP_NAME>(shipId));
}

int UIPlayerInfor::GetShipPieceQuantity(int shipId) const {
    const ::UpgradeShip* row = ShipRow(shipId);
    return row ? GameData::Keeper()->GetItemQuantity(ToString(row->itemNamePieceForUpgrade)) : 0;
}

// A preview: level and evolve come from the caller and the owned record is not read. Only the
// rarity factor is taken from the ship's static data.
float UIPlayerInfor::GetPowerAfterUpLevelShip(int idShip, int level, int evolve) const {
    const auto& ships = GameData::Instance()->ships;
    return Formula::GetShipPower(level, evolve, ships.at(ShipData::IdOf(idShip))->rarityMod);
}

void UIPlayerInfor::UnlockSkill(int idSkill) {
    const UpgradeTraining* row = UIConfig::Instance().GetUpgradeConfig().GetSkillConfig(idSkill);
    if (!row)
        return;
    OwnedSkill skill{row->nameSkill, idSkill, row->base_power, 1, 1};
    playerData().listSkill.push_back(skill);
    playerData().SaveSkill();
    PostPlayerEvent(EventID::UpdateUI);
}

void UIPlayerInfor::DoUpLevelSkill(int idSkil) {
    const UpgradeConfig& upgrades = UIConfig::Instance().GetUpgradeConfig();
    const UpgradeTraining* row = upgrades.GetSkillConfig(idSkil);
    if (!row)
        return;
    for (OwnedSkill& skill : playerData().listSkill) {
        // A skill at its top level is passed over before any gold is taken. Otherwise the price is
        // that of the next level, so a skill at level 2 pays for level 3.
        if (skill.idSkill != idSkil || skill.level >= row->max_level)
            continue;
        float cost = upgrades.GetInforGoldToUpLevelSkill(skill.level + 1, idSkil);
        if (static_cast<float>(GameData::Keeper()->Gold()) < cost || !AddGold(-cost, true))
            continue;
        skill.level += 1;
        playerData().SaveSkill();
        PostPlayerEvent(EventID::UpdateUI);
    }
}

void UIPlayerInfor::OnApplicationFocus(bool focus) {
    PlayServices* services = PlayServices::Current();
    // Only losing focus saves. An ad on display also takes the focus, and the session must not be
    // ended for it.
    if (focus || (services && services->ShowingAds()))
        return;
    // Ending the session and saving are guarded separately, so an exception from the first is
    // logged and the save still runs.
    try {
        if (services)
            services->EndSession();
    } catch (const std::exception& e) {
        engine::Log::Error("EndSession Error: {}", e.what());
    }
    try {
        if (!GameData::Instance()->SaveUserData())
            engine::Application::ReportSaveFailure();
    } catch (const std::exception& e) {
        engine::Log::Error("SaveUserData Error: {}", e.what());
        engine::Application::ReportSaveFailure();
    }
    if (QuestBook* quests = QuestBook::Current(); quests && !quests->SaveQuest())
        engine::Application::ReportSaveFailure();
}
