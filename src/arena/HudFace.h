#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <string_view>

// What play shows on the in-game heads-up display: the floating pick-up texts, the overload and
// shield overlays, the boss bar, and for the match the wave banner, the warning and the level picker.
// The screen implements it and registers itself as the current one, so that the pieces of play and
// the match tell the display without depending on the screens' floor.
class HudFace : public engine::Component {
public:
    // The display of the current scene, or null where there is none.
    static HudFace* Current() { return current.get(); }

    // --- Pick-ups and the ship's overlays ---
    virtual void ShowGetItemText(const std::string& itemName, engine::Vector3 position) = 0;
    virtual void SetTextStyleItemText(std::string_view key) = 0;
    virtual void OverloadOn() = 0;
    virtual void OverloadOff() = 0;
    virtual void ShieldBreak(bool sbreak) = 0;

    // --- The boss bar ---
    virtual void SetBossPhases(int phaseCount) = 0;
    virtual void ShowBossHealthBar(bool isShow, bool isReset) = 0;
    virtual void HideBossHealthBar() = 0;
    virtual void SetBossHealth(int index, float healthPercent) = 0;

    // --- The match's banner, warning and level picker ---
    virtual void ShowUI() = 0;
    virtual void ShowText(const std::string& text) = 0;
    virtual void SetTextStyle(std::string_view key) = 0;
    virtual void StartWaveText(int currentWave, int maxWave) = 0;
    virtual void WaveEndText(int rating) = 0;
    virtual void WarningUI(bool show) = 0;
    virtual void LoadLevelButton() = 0;

protected:
    static inline engine::Ref<HudFace> current;
};
