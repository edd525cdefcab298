#pragma once

#include "core/ItemName.h"
#include "shell/SingletonLayer.h"

#include <any>

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine
class Tooltip;
class TutFocusController;

// The play tab's screen: the chosen ship, the campaign and endless buttons (both open the level map),
// a shortcut to one supply-shop item, the leaderboard, the cloud-save binding, the profile and the
// announcement. The back key on the plain home screen asks whether to quit.
class UIHomeController : public SingletonLayer<UIHomeController> {
public:
    engine::Ref<engine::Button> btnPlay, btnEndless;
    engine::Ref<engine::Image> img_lock_endless, img_cur_ship;
    // The layout's tooltip template, replaced by its copy under the screen when the screen starts.
    engine::Ref<Tooltip> toolTip;
    engine::Ref<engine::GameObject> buttonSupply;
    engine::Ref<engine::Image> imgSupplyShopInHome;
    ITEM_NAME itSupplyInHome = ITEM_NAME::NONE_ITEM;
    engine::Ref<TutFocusController> campaignTutFocusController, endlessTutFocusController;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

    void OnClickUIHome(engine::Button* pSender);
    void Endless_OnClick();
    void ShowSupplyShop();
    void LeaderBoardOnClick();
    void SaveFbOnClick(engine::Button* pSender);
    void ShowUserInfor();
    void ShowAnnounce_OnClick();

    void CheckCanSwitchEndless();
    void RefreshSupplyShortcut();

private:
    void OnChangeLanguage(const std::any&) { RefreshSupplyShortcut(); }
    void HandleBackKey();
    void ShowEndlessLockTooltip(int id);
    bool started_ = false;
};
