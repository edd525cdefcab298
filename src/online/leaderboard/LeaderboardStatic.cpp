/*
 * Keeps the leaderboard state shared by the request driver and the popup, and copies the player's
 * progress from the save into the profile that is pushed and shown. SetMyDataLeaderboard can be
 * called repeatedly, as each call overwrites the fields it fills.
 */
#include "online/leaderboard/LeaderboardStatic.h"

#include "core/Static.h"
#include "data/GameData.h"
#include "online/profiles/FlagManager.h"
#include "online/server/GameServerConfig.h"

#include "engine/io/SettingsStore.h"

void LeaderboardStatic::Init() {
    __LIST_LEADERBOARD_GLOBAL__.clear();
    __LIST_LEADERBOARD_COUNTRY__.clear();
    myUserProfile = UserProfile{};
}

void LeaderboardStatic::SetMyDataLeaderboard() {
    GameData* registry = GameData::Instance();
    if (!registry || !registry->dataKeeper)
        return;
    DataKeeper& keeper = *registry->dataKeeper;
    UserProfile& me = myUserProfile;
    me.id = Static::GetMyIdLeaderboard();
    // A highest level of 12 is reported as 11, and 0 stays 0 rather than turn negative.
    me.level = std::max(0, keeper.GetMaxLevel() - 1);
    me.stars = keeper.TotalStar();
    me.endless = keeper.GetHighestEndlessPassedWave();
    me.name = Static::GetNickName();
    me.country = FlagManager::Instance()->GetMyContryCode();
    std::string socialId = engine::SettingsStore::GetString("fbid_leaderboard");
    me.avatar = socialId.empty() ? std::string() : GameServerConfig::AvatarUrl(socialId);
    // emplace swaps in an empty list, so repeated calls do not pile up ships.
    me.ships.emplace();
    me.list_ship_evolve.emplace();
    me.list_ship_level.emplace();
    // The three lists run in parallel: one index means the same ship in each.
    for (const ShipInfo& ship : keeper.GetListShips()) {
        me.ships->push_back(ship.shipId);
        me.list_ship_evolve->push_back(ship.evolve);
        me.list_ship_level->push_back(ship.level);
    }
    me.lv_gun_upgrade = keeper.GetGunUpgradeLevel();
    me.lv_overload = keeper.GetOverloadLevel();
    me.lv_shield = keeper.GetShieldLevel();
    me.lv_missile = keeper.GetMissileLevel();
    me.lv_wealth = keeper.GetWealthLevel();
}
