#pragma once

#include "arena/HudFace.h"

#include "engine/math/Vector.h"
#include "engine/object/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
} // namespace engine

// The in-game heads-up display that gameplay drives: the wave banner, the floating pick-up texts, the
// shield, overload and overtime overlays, the boss health readout and the developer level picker.
// It decides nothing; every number it shows is given by its caller.
class UIInGame : public HudFace {
public:
    static UIInGame* Instance() { return static_cast<UIInGame*>(current.get()); }

    engine::Ref<engine::GameObject> waveBanner;
    engine::Ref<engine::Text> waveText;
    engine::Ref<engine::Text> waveTextShadow; // always the same text and style as waveText
    engine::Ref<engine::GameObject> bossHealthBar;
    // One filled image per phase of the boss being fought: full while the phase is untouched, empty
    // when it is over.
    std::vector<engine::Ref<engine::Image>> bossHealthPhases;
    std::vector<engine::Ref<engine::GameObject>> itemTextObjects;
    std::vector<engine::Ref<engine::Text>> itemNameTexts;
    int currentInuseItemText = 0;
    engine::Ref<engine::Transform> levelButtonContainer;
    engine::Ref<engine::GameObject> shieldUI;
    engine::Ref<engine::GameObject> overloadUI;
    engine::Ref<engine::GameObject> warningUI;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;

    void ShowUI() override {}
    void ShowText(const std::string& text) override;
    void SetTextStyle(std::string_view key) override;
    // "txt_currentwave" with the wave and the wave count; a count of 0 leaves the count and "/" out.
    void StartWaveText(int currentWave, int maxWave) override;
    // 1 great, 2 good, anything else: the banner stays hidden.
    void WaveEndText(int rating) override;
    void WarningUI(bool show) override;
    void LoadLevelButton() override;

    void ShowGetItemText(const std::string& itemName, engine::Vector3 position) override;
    void SetTextStyleItemText(std::string_view key) override;
    void ShieldOn();
    void ShieldOff();
    void ShieldBreak(bool sbreak) override;
    void OverloadOn() override;
    void OverloadOff() override;
    // Lays the boss bar out for the boss about to be fought: one cell per phase, side by side across
    // the bar's width.
    void SetBossPhases(int phaseCount) override;
    void ShowBossHealthBar(bool isShow, bool isReset) override;
    void HideBossHealthBar() override;
    void SetBossHealth(int index, float healthPercent) override;

    // Developer controls: the next ship type, and home (through the scene changer, which saves).
    void SwitchShipButton();
    void Back();

    // The banner's text as it stands.
    const std::string& BannerText() const;

private:
    void RestartBanner();
    void SetPickerShown(bool shown);
    // Puts a canvas entry (anchored at the lower left) over a world position.
    void PlaceOverWorld(engine::GameObject* entry, engine::Vector3 world);
    void SetBannerText(const std::string& text);

    std::string praiseText_; // the wave end's praise, kept so that showing it allocates nothing
};
