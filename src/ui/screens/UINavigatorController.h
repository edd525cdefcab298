#pragma once

#include "data/save/UnlockProgress.h"
#include "data/types/ModePlay.h"
#include "data/types/TabType.h"
#include "shell/HomeNavigator.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <any>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class Tooltip;
class TutFocusController;

// The home scene's tab bar and header: the tabs and their locks and dots, the header rows of the
// quest, shop, level-map and leaderboard views, the gold and crystal counters with their count-up, and
// the start of the scene (first screen, arrival popup). Every tab's screen is a layer shown below the
// bar; the home's screens reach the bar through UINavigatorController::instance, the screens below
// the home through HomeNavigator::Current().
class UINavigatorController : public HomeNavigator {
public:
    static inline engine::Ref<UINavigatorController> instance;
    static UINavigatorController* Instance() { return instance.get(); }

    static constexpr float WIDTH_TAB_LARGE = 149;
    static constexpr float WIDTH_TAB_SMALL = 110;
    // Limits above which the counters switch to the short form with K, M or B.
    static constexpr int64_t kGoldShortFrom = 999999999;
    static constexpr int64_t kCrystalShortFrom = 999999;
    // The count-up: five steps, 0.05 s apart.
    static constexpr int kCountSteps = 5;
    static constexpr float kCountStepSeconds = 0.05f;
    static constexpr float kDailyGiftDelay = 0.5f;

    // Tab bar.
    std::vector<engine::Ref<engine::Button>> listTabs;
    engine::Ref<engine::GameObject> listTab2Tut;
    engine::Ref<engine::Button> btnTabShop, btnTabGacha;
    std::string spTabActive, spTabInActive;
    std::string spIconTabPlayActive, spIconTabPlayInActive, spIconTabUpgradeActive, spIconTabUpgradeInActive,
        spIconTabQuestActive, spIconTabQuestInActive, spIconTabGachaActive, spIconTabGachaInActive,
        spIconTabShopActive, spIconTabShopInActive;
    engine::Ref<engine::Image> img_noti_quest, img_noti_upgrade, img_noti_shop, img_noti_gacha;

    // Header.
    engine::Ref<engine::Image> imgHeader;
    engine::Ref<engine::GameObject> g_tabs_quest, g_tab_level_map, g_tab_shop, goLeaderboard, BuffControl;
    engine::Ref<engine::Image> img_ava;
    engine::Ref<engine::Button> btnBack, btnAddGold;
    engine::Ref<engine::Text> lb_gold, lb_ruby;
    engine::Ref<engine::GameObject> effectGold1, effectGold2, effectCrystal1, effectCrystal2;
    engine::Ref<engine::GameObject> toolTip;
    std::string toolTipTemplate = "UI/Tooltip/Tooltip";

    // Tutorial focus arrows of the steps that end on a tab.
    engine::Ref<TutFocusController> playTutFocusController, updateTutFocusController,
        evolveShipTutFocusController, pilotTrainingTutFocusController, unlockTutFocusController,
        questTutFocusController, achievementTutFocusController, gachaTutFocusController;

    // State.
    float curGold = 0, curCrystal = 0;
    bool isUpdateGold = false, isUpdateCrystal = false;
    bool gachaIsActive = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    virtual void ShowFirstTab();
    virtual void SwitchTab_OnClick(engine::Button* pSender);

    void SwitchTab(TAB_TYPE type) override;
    void OpenTabOrShowLock(TAB_TYPE type) override;
    void SwitchToPlay(MODE_PLAY mode, bool isFromInGame) override;
    void CheckTutorial() override;
    void SetAvatar(const std::string& fbAppId) override;
    void ShowPlayerInfor_OnClick() override;
    void ShowPackFromHomeOnClick() override;
    void ShowHeaderLeaderboard();
    void HideLeaderboard(bool hideImgHeader) override;
    void SetViewLevelMap() { SetHeaderForLevelMap(); }

    void BackMenu_OnClick();
    void Setting_OnClick();
    void AddGold_OnClick();
    void ShowToolTipLockTab(TAB_TYPE type);
    void ShowToolTipLockEndless(int id);

    // Event-bus listeners.
    void UpdateUI(const std::any& obj);
    void NotiFinishQuest(const std::any& obj);
    void NotiCanEvolve(const std::any& obj);
    void NotiHasFreeSupplyBox(const std::any& obj);

    void ShowTabSelected(engine::Button* btn);
    void LockTab(TAB_TYPE tab);
    void UnlockTab(TAB_TYPE tab);
    engine::Vector3 GetPosTab(TAB_TYPE type) const;

    void SetHeaderDefault();
    void SetHeaderForQuest();
    void SetHeaderShop();
    void SetHeaderForLevelMap();

private:
    void SetFirstInit();
    void ArrivalPopup();
    engine::Routine ShowPopupDailyGift();
    engine::Routine StartEffCountChangeMoney(float deltaMoney, bool isGold);
    // One counter of the header: a rise counts up on screen, anything else shows at once.
    void UpdateCounter(int amount, bool isGold);
    void WriteCounters();
    void SetTabActive(engine::Button* tab);
    void SetTabInActive(engine::Button* tab);
    std::string TabIcon(TAB_TYPE type, bool active) const;
    Tooltip* LockTooltip();
    engine::Button* FirstTab(TAB_TYPE type) const;
    // Whether the header rows can be set at all.
    bool HasHeader() const;
    // The header bare: no row, no buff bar, the avatar in place of the back button.
    void ClearHeader();
    // The header with one of its rows (quest pages, level map, shop) shown; false without a header.
    bool ShowHeaderRow(const engine::Ref<engine::GameObject>& row);
};
