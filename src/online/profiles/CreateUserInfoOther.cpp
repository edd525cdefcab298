/*
 * Opens the profile view and fills it; if the view or its controller is missing, nothing is filled
 * in.
 */
#include "online/profiles/CreateUserInfoOther.h"

#include "online/profiles/UserInfoOtherController.h"

void CreateUserInfoOther::Init(const UserProfile& userProfile) {
    if (engine::GameObject* view = OpenUnderUICanvas(kTemplate))
        if (auto* controller = view->GetComponent<UserInfoOtherController>())
            controller->SetUserProfile(userProfile);
}
