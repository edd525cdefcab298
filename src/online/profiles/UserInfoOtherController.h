/*
 * Holds a copy of the shown player's UserProfile next to references to the scene objects that
 * present it: a ship list, five training objects, four texts and two images. The engine types are
 * only forward-declared, because the header merely names them inside Ref.
 */
#pragma once

#include "online/records/UserProfile.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// Another player's profile, drawn from the record the server sent.
class UserInfoOtherController : public engine::Component {
public:
    static constexpr size_t kShortestAvatarUrl = 4;

    engine::Ref<engine::GameObject> listShips;
    engine::Ref<engine::GameObject> trainingGunUpgrade, trainingOverload, trainingShield, trainingMissile,
        trainingWealth;
    engine::Ref<engine::Text> lb_campaign_stars, lb_campaign_max_level, lb_endless_highest_wave, lb_user_name;
    engine::Ref<engine::Image> avatarIcon, imgAvatarDefault;
    UserProfile userProfile;

    void SetUserProfile(const UserProfile& userData);
    void CloseBoard();
};
