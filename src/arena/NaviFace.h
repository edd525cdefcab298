#pragma once

#include "data/save/ShipInfo.h"

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

// The in-game popup controller as play drives it: the power bar that the ship lights, the level and
// ship the scene was opened with, and the popups the match asks for. The screen implements it and
// registers itself as the current one.
class NaviFace : public engine::Component {
public:
    // The controller of the current scene, or null where there is none.
    static NaviFace* Current() { return current.get(); }

    // --- The power bar, driven by the ship ---
    virtual void SetPowerBarCount() = 0;
    virtual void SetNumPowerActivated(int currentPowerup) = 0;
    virtual void InCreaseNumPowerActived() = 0;
    virtual engine::Vector3 NextPowerUpPosition() const = 0;

    // --- What the scene was opened with ---
    virtual int GetCurLevel() const = 0;
    virtual const ShipInfo& GetCurrentShip() const = 0;
    // The level being played already has stars: the match pays no first-clear reward.
    virtual bool isLevelPassed() const = 0;

    // --- The match's requests ---
    virtual void ShowPopupDieCownDown(float percent) = 0;
    // The three star conditions, then the gold rows: collected gold and, on a first clear, the reward.
    virtual void ShowPopupVictory(bool status1, bool status2, bool status3,
                                  const std::vector<int>& goldReward) = 0;
    virtual void ShowPopupQuestInGame() = 0;
    virtual void ShowPopupWarning() = 0;
    virtual void ShowPopupEndTestShip() = 0;

protected:
    static inline engine::Ref<NaviFace> current;
};
