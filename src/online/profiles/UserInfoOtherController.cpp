/*
 * Shows a profile record passed in by CreateUserInfoOther and keeps a copy of it. Ships come as
 * parallel lists: position i in the ship, level and evolve lists describes the same ship. Closing
 * goes back through the shared CreateUserInfoOther.
 */
#include "online/profiles/UserInfoOtherController.h"

#include "online/profiles/CreateUserInfoOther.h"
#include "online/profiles/ProfileWidgets.h"
#include "shell/UtilsFunction.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/io/Log.h"
#include "engine/object/GameObject.h"

using namespace engine;

void UserInfoOtherController::SetUserProfile(const UserProfile& userData) {
    lb_user_name->setTextCutToWidth(userData.name);
    userProfile = userData;
    lb_campaign_stars->setText(std::to_string(userData.stars));
    lb_campaign_max_level->setText(std::to_string(userData.level));
    lb_endless_highest_wave->setText(std::to_string(userData.endless));
    ProfileWidgets::ShowSkill(trainingGunUpgrade.get(), userData.lv_gun_upgrade);
    ProfileWidgets::ShowSkill(trainingOverload.get(), userData.lv_overload);
    ProfileWidgets::ShowSkill(trainingShield.get(), userData.lv_shield);
    ProfileWidgets::ShowSkill(trainingMissile.get(), userData.lv_missile);
    ProfileWidgets::ShowSkill(trainingWealth.get(), userData.lv_wealth);
    if (userData.ships) {
        const auto& ships = *userData.ships;
        for (size_t i = 0; i < ships.size(); ++i) {
            int id = ships[i];
            // The id picks the child of listShips, so an id without a child is skipped; i still
            // advances, which keeps the lists aligned.
            if (id < 0 || id >= listShips->transform()->childCount())
                continue;
            // The level and evolve lists may be absent or shorter than the ship list. With ships
            // {4, 2} and levels {7}, ship 4 shows level 7, while ship 2 falls back to level 1 with
            // its label hidden.
            bool hasLevel = userData.list_ship_level && i < userData.list_ship_level->size();
            bool hasEvolve = userData.list_ship_evolve && i < userData.list_ship_evolve->size();
            ProfileWidgets::ShowShip(listShips->transform()->GetChild(id)->gameObject(), id,
                                     hasLevel ? (*userData.list_ship_level)[i] : 1,
                                     hasEvolve ? (*userData.list_ship_evolve)[i] : 0, hasLevel, hasEvolve);
        }
    }
    // An address too short to be real, including an empty one, selects the default picture and
    // starts no download.
    if (userData.avatar.size() < kShortestAvatarUrl) {
        Log::Info("Set Avatar default");
        avatarIcon->setSprite(imgAvatarDefault->sprite());
    } else {
        UtilsFunction::LoadSpriteImageFromUrl(userData.avatar, avatarIcon->gameObject());
    }
}

void UserInfoOtherController::CloseBoard() {
    CreateUserInfoOther::Instance().CloseBoard();
}
