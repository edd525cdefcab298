/*
 * Fills the player's own profile from the save each time the popup is enabled, and closes it
 * through the layer manager. Escape and Back take the same path as the close button. The skill and
 * ship widgets are drawn by ProfileWidgets, which the other player's profile also uses.
 */
#include "online/profiles/PopupUserInfor.h"

#include "data/GameData.h"
#include "online/profiles/ProfileWidgets.h"
#include "online/server/GameServerConfig.h"
#include "shell/LayerManager.h"
#include "shell/UtilsFunction.h"

#include "engine/gui/Image.h"
#include "engine/gui/InputField.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/io/SettingsStore.h"
#include "engine/object/GameObject.h"

using namespace engine;

void PopupUserInfor::OnEnable() {
    LoadContentView();
}

void PopupUserInfor::Update() {
    BaseLayer::Update();
    // While an object named "PopupMessage" exists, these keys leave this popup open.
    if ((Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back)) && !GameObject::Find("PopupMessage"))
        Close_OnClick();
}

void PopupUserInfor::LoadContentView() {
    GameData* registry = GameData::Instance();
    // With no save loaded, the widgets keep what they already show.
    if (!registry || !registry->dataKeeper)
        return;
    DataKeeper& keeper = *registry->dataKeeper;
    lb_campaign_stars->setText(std::to_string(keeper.TotalStar()));
    // Shows one less than the stored level and never below zero: 5 gives 4, while 1 and 0 both
    // give 0.
    lb_campaign_max_level->setText(std::to_string(std::max(0, keeper.GetMaxLevel() - 1)));
    lb_endless_highest_wave->setText(std::to_string(keeper.GetHighestEndlessPassedWave()));
    ProfileWidgets::ShowSkill(trainingGunUpgrade.get(), keeper.GetGunUpgradeLevel());
    ProfileWidgets::ShowSkill(trainingOverload.get(), keeper.GetOverloadLevel());
    ProfileWidgets::ShowSkill(trainingShield.get(), keeper.GetShieldLevel());
    ProfileWidgets::ShowSkill(trainingMissile.get(), keeper.GetMissileLevel());
    ProfileWidgets::ShowSkill(trainingWealth.get(), keeper.GetWealthLevel());
    // The ship id doubles as the child index in listShips, so the order of those children must
    // match the ids. An id outside the list is skipped.
    for (const ShipInfo& ship : keeper.GetListShips())
        if (ship.shipId >= 0 && ship.shipId < listShips->transform()->childCount())
            ProfileWidgets::ShowShip(listShips->transform()->GetChild(ship.shipId)->gameObject(), ship.shipId,
                                     ship.level, ship.evolve, true, true);
    std::string socialId = SettingsStore::GetString("fbid_leaderboard");
    // With no stored social id, the avatar keeps its present picture.
    if (!socialId.empty())
        UtilsFunction::LoadSpriteImageFromUrl(GameServerConfig::AvatarUrl(socialId),
                                              avatarIcon->gameObject());
}

void PopupUserInfor::Close_OnClick() {
    if (LayerManager* manager = LayerManager::instance())
        manager->RemoveLayer<PopupUserInfor>();
}

void PopupUserInfor::EditNameOnClick() {
    inputText->ActivateInputField();
}
