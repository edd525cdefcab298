/*
 * Fills the text fields of a profile card from the game data and skips fields that are not set.
 * Start writes the stars, campaign and endless figures and needs the data keeper; a highest level
 * of 8 shows as 7, and 0 leaves that label alone. SetInfo writes the name, id and ship, and
 * OnEnable also calls it directly, so the card is right before the first event arrives.
 */
#include "economy/UpdateInfoPilot.h"

#include "core/EventDispatcher.h"
#include "core/Static.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Text.h"

using namespace engine;

void UpdateInfoPilot::Start() {
    GameData* data = GameData::Instance();
    if (!data || !data->dataKeeper)
        return;
    DataKeeper& keeper = *data->dataKeeper;
    if (stars)
        stars->setText(std::to_string(keeper.TotalStar()));
    // The highest level open is one past the levels won.
    if (levelCampaign && keeper.GetMaxLevel() > 0)
        levelCampaign->setText(std::to_string(keeper.GetMaxLevel() - 1));
    if (endless)
        endless->setText(std::to_string(keeper.GetHighestEndlessPassedWave()));
    SetInfo();
}

void UpdateInfoPilot::OnEnable() {
    SetInfo();
    EventDispatcher::Instance()->RegisterListener(EventID::SET_INFO_PILOT,
                                                  EventDispatcher::Callback(this, &UpdateInfoPilot::SetInfo));
}

void UpdateInfoPilot::OnDisable() {
    // Names the same object and method as the registration in OnEnable, so the two must change
    // together.
    EventDispatcher::Instance()->RemoveListener(EventID::SET_INFO_PILOT,
                                                EventDispatcher::Callback(this, &UpdateInfoPilot::SetInfo));
}

void UpdateInfoPilot::SetInfo(const std::any&) {
    if (pilotName)
        pilotName->setText(Static::GetNickName());
    if (deviceID)
        deviceID->setText(Static::GetMyIdLeaderboard());
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    if (!shipName || !player)
        return;
    // A ship without a configuration leaves the former name standing.
    if (const UpgradeShip* ship =
            UIConfig::Instance().GetUpgradeConfig().GetShipConfig(player->CurrentChosenShip().shipId))
        shipName->setText(ToString(ship->nameShip));
}
