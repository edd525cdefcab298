#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

// The detail popup of the older skill list; its filling and its upgrade button do nothing.
class PopupDetailTraining : public engine::Component {
public:
    static constexpr float kHeightWithDetail = 864;
    static constexpr float kHeightWithoutDetail = 566;

    engine::Ref<engine::GameObject> g_not_upgrade, g_can_upgrade;
    engine::Ref<engine::RectTransform> bgSliced;

    void SetContentView(int /*id*/) {}
    void Close_Onclick();
    void SetViewDetailPopup(bool isShowDetail);
    // The rank label of n upgrades: "UnLock", "Bronze", "Silver", "Gold"; empty otherwise.
    static std::string GetStringInforUpGrade(int numUpgrade);
};
