#pragma once

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

// A developer tool: two seconds after it starts it opens the leaderboard popup under "UICanvas";
// RemovePopup fades it out and opens a new one two seconds later. Without the popup's layout it only
// logs that it is missing.
class TestAdLeaderboardPopup : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/Leaderboard/LeaderboardPopup";
    static constexpr float kDelay = 2;

    engine::Ref<engine::GameObject> popup;
    engine::Ref<engine::Transform> popupTransform;

    void Start() override;
    void RemovePopup();

private:
    engine::Routine OpenLater();
};
