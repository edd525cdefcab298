/*
 * Holds a copy of a friend's profile, starts loading the avatar picture, and hands the copy to the
 * shared profile view on a press.
 */
#include "online/profiles/FbFriendController.h"

#include "online/profiles/CreateUserInfoOther.h"
#include "shell/UtilsFunction.h"

void FbFriendController::SetUserProfile(const UserProfile& user_data) {
    userProfile = user_data;
    hasProfile = true;
    UtilsFunction::LoadSpriteImageFromUrl(userProfile.avatar, avatar_img.get());
}

void FbFriendController::AvatarOnclick() {
    // A press before SetUserProfile does nothing.
    if (hasProfile)
        CreateUserInfoOther::Instance().Init(userProfile);
}
