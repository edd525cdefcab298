#pragma once

#include "online/records/UserProfile.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

// A friend's marker on a campaign-map level node: the friend's picture; a press opens the profile.
class FbFriendController : public engine::Component {
public:
    UserProfile userProfile;
    bool hasProfile = false;
    engine::Ref<engine::GameObject> avatar_img;

    void SetUserProfile(const UserProfile& user_data);
    void AvatarOnclick();
};
