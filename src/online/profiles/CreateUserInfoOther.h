#pragma once

#include "core/ui/CreateInstance.h"

struct UserProfile;

// Opens and closes another player's profile over the scene's "UICanvas".
class CreateUserInfoOther : public CreateInstance<CreateUserInfoOther> {
public:
    static constexpr const char* kTemplate = "UI/UserInfoOther/UserInfoOther";

    void Init(const UserProfile& userProfile);
    void CloseBoard() { CloseFaded(); }
    bool IsActive() const { return static_cast<bool>(m_Object); }
};
