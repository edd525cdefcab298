#pragma once

#include "online/records/UserProfile.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <optional>
#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// One row of a top list, or the player's own fixed row. The rank widget's child 0 is the medal, child
// 1 the place number. In a list row the medal's three children are the medal sources for places 1 to
// 3; in the player's row the medal image is child 0 of child 0 with the sources as its children, and
// the number label is child 0 of child 1 on a background fitted to it. The name's three child texts
// hold the name colours of places 1 to 3.
class ItemLeaderboard : public engine::Component {
public:
    engine::Ref<engine::GameObject> avatarSp;
    engine::Ref<engine::GameObject> flagSp;
    engine::Ref<engine::GameObject> rankObj;
    engine::Ref<engine::Text> nameText, levelText, starsTex, endlessText;
    engine::Ref<engine::GameObject> fx_rank_you;
    UserProfile userProfile;
    bool hasProfile = false;

    void SetUserProfileData(const UserProfile& userData);
    // rank counts from 0.
    void LoadViewUserProfile(int rank, const std::optional<std::string>& myRank);
    void LoadViewMyUserProfile(const std::optional<std::string>& myRank);
    const UserProfile& GetUserProfile() const { return userProfile; }
    void ShowUserInfoOther();

private:
    void DrawCommon();
    float RankRoom(engine::GameObject* number) const;
    // Medal and name colour of place index 0 to 2, on the given medal image and its sources.
    void ShowMedal(engine::GameObject* medal, engine::Image* image, engine::GameObject* sources, int index);
};
