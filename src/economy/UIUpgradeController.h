#pragma once

#include "shell/SingletonLayer.h"

#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/object/Ref.h"

#include <any>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class ParticleSystem;
class Slider;
class Text;
} // namespace engine
class EvolveEffController;
class ItemUpgrade;
class ProgressUpgrade;
class Tooltip;
class TutFocusController;

// The upgrade tab: every ship in a grid of rows of four, and the selected ship's detail with level up for
// gold, evolve (or unlock) for pieces and a try ride. A shortage leads to where the missing thing can be
// had. Its second sub-tab shows the pilot training. Selecting an owned ship chooses it for play.
class UIUpgradeController : public SingletonLayer<UIUpgradeController> {
public:
    static constexpr int kCellsPerRow = 4;
    static constexpr float kTabMarkerSeconds = 0.2f;
    static constexpr float kTooltipHideSeconds = 0.2f;
    static constexpr float kCongratulateSeconds = 0.8f;
    // The locked picture's tint and the alpha of a cell of a ship not owned.
    static constexpr float kLockedAlpha = 0.3f;

    // The level-up button: children 0 to 2 the price face (2 the price), 3 the maximum face, 4 the free face.
    engine::Ref<engine::Button> btn_level_up_gold, btn_tab_upgrade_pilot, btn_tab_upgrade_ship, btn_evolve,
        btn_add_piece;
    engine::Ref<engine::Text> lb_power, lb_cur_power, lb_power_up_level, lb_ship_name, lb_level, lb_num_piece,
        lb_ship_rank_evolve, lb_rarity;
    std::string rowUpgrade;
    engine::Ref<engine::GameObject> listItemUpgrade;
    std::string templatePopupEffEvolve, templatePopupUnlock, templateToolTip;
    engine::Ref<engine::Image> img_ship, img_lock_ship, img_lock_evolve, img_fade_hover;
    engine::Ref<engine::GameObject> g_Unlock, g_Upgrade, g_Pilot_Training;
    engine::Ref<engine::GameObject> fxShipUpgrade, fxBgUpgradeShip, fx_btn_evolve;
    engine::Ref<engine::Slider> prog_Piece;
    engine::Ref<ProgressUpgrade> progUpgrade;
    engine::Ref<TutFocusController> pilotTrainingTutFocusController, upgradeShipTutFocusController,
        unlockShipTutFocusController, evolveShipTutFocusController, evolveShipEndTutFocusController,
        unlockShipEndTutFocusController, updateShipEndTutFocusController;
    engine::Ref<engine::Text> color_starter, color_rare, color_epic;
    engine::Ref<engine::GameObject> evolve_star;

    std::vector<engine::Ref<engine::GameObject>> listShipInView;
    int currentItemShipChoose = 0;
    engine::Ref<EvolveEffController> evolveEffController, unlockEffController;
    engine::Ref<Tooltip> toolTip;
    bool evolveAble = false, upgradeAble = false;
    int lastShipId = -1;
    bool isContentLoaded = false;
    bool isShipMaxEvolve = false, isShipMaxUpgrade = false;
    bool isCurTabUpgrade = false;
    bool isUpgradeFree = false;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    void UIUpgrade_LevelUp_OnClick();
    void Evolve_OnClick() { DoEvolve(); }
    void UIUnLockShip_OnClick();
    void ButtonTryShip();
    void UITestDriverShip_OnCLick();
    void ShowGacha();
    void NextChoose_OnClick();
    void Previous_OnClick();
    void SwitchTab_Onclick(engine::Button* pSender);
    void ShowEffEvolveAndUnlock(const std::string& effectTemplate);

    void DoEvolve();
    void UpdateUI(const std::any& obj = {});

    void LoadShipToView();
    void SynInforCellWithDataPlayer(int idShip);
    void SetInforCellShip(bool isOwned, int idShip);
    void ShowBgSelectedItem(int idShip);
    void ShowNotiShipCanEvolve();
    void ShowInforShipChoose(int shipId);
    void CheckTutorial();
    void ShowFxUpgrade();
    void ShowEffEvolve(const std::string& effectTemplate);
    void ShowToolTipNotUpgrade(int id);
    void ShowToolTipNotEvolve(int id);
    void HideToolTip(int id);
    void ShowTabPilotTraining();
    void ShowTabUpgradeShip();

    static std::string GetStringShipRankEvolve(int numEvolve);
    static std::string GetStringRarity(int shipId);
    engine::Color GetColorTxtRankShip(int shipId) const;
    // The pieces an owned ship at this evolve needs for its next step.
    static int PiecesToEvolve(int evolve);
    // The power and the gain shown: the power rounded half to even, the gain cut toward zero.
    static std::string PowerText(float power);
    static std::string GainText(float power, float next);

private:
    void CellClicked(int id);
    int OpeningShip() const;
    void AdvanceShipMarkers();
    void AdvanceCurrentMarkers();
    Tooltip* TooltipInstance();
    engine::Routine ChangeStateTab();
    engine::Routine ShowDelayTutEndUpgrade();
    engine::Routine HideToolTipAfter();
    engine::Routine PlayEffEvolveAndUnlock(std::string effectTemplate);
    void ShowLevelUpState(int level, int maxLevel);
    void ShowStars(int maxEvolve, int evolve);
};
