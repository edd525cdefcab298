#pragma once

#include "data/types/UIReward.h"
#include "economy/BoxType.h"
#include "shell/SingletonLayer.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

#include <any>
#include <array>
#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Image;
class PageView;
class Text;
} // namespace engine
class TutFocusController;

// The gacha tab: nine supply boxes, one per page. One box draws three rewards, five boxes fifteen, with
// at most two EPIC rewards per open. A box costs crystals, or on the classic page one of the player's
// free boxes; a rewarded video once per cool-down gives a free box. Every open pays first and draws and
// grants only once the payment was taken; the result popups then show what was granted.
class LootBoxController : public SingletonLayer<LootBoxController> {
public:
    static constexpr int kTableSize = 100;
    static constexpr int kEpicSlots = 15;
    static constexpr int kCommonSlots = 50;
    static constexpr int kRewardsPerBox = 3;
    // The third EPIC roll of an open and any later one give a COMMON reward.
    static constexpr int kMaxEpicPerOpen = 2;
    static constexpr int kBoxesOfBigOpen = 5;
    static constexpr float kPageScaleSeconds = 0.2f;

    // The open layer, or null.
    static LootBoxController* Instance() { return instance.get(); }

    // Template.
    engine::Ref<engine::Button> btnOpen1Box, btnOpen5Box, btnWatchAds, btnNextBox, btnPreBox;
    engine::Ref<engine::Text> txt_box_name, txt_title_free_time, txt_remain_free_time, txt_1_free_box,
        txt_5_free_box;
    std::string spValianShip, spSpitfireShip, spRedtailShip, spFizardShip, spProximoShip, spTempestShip,
        spCorvusShip, spCryoShip, spAsk;
    engine::Ref<engine::Image> imgEpicFocus;
    engine::Ref<engine::GameObject> popupDetail, listViewBox, g_buy1Box, g_buy5Box;
    engine::Ref<engine::PageView> swipeBox;
    engine::Ref<TutFocusController> gachaTutFocusController;

    // State.
    BOX_TYPE curBoxType = BOX_TYPE::CLASSIC_BOX;
    int curIdBox = 0;
    int MAX_NUMBER_BOX = kBoxTypeCount;
    std::vector<UIReward> listRewardBox;
    std::array<ITEM_TYPE, kTableSize> arrItemType{};
    bool isFree = false, isWatchAds = false;
    bool canOpen1FreeBox = false, canOpen5FreeBox = false;
    bool notEnough1Box = false, notEnough5Box = false;
    float reqCrystalOpen1Box = 5, reqCrystalOpen5Box = 22;
    engine::RoutineHandle corCondown;
    bool isContentLoaded = false;
    bool canChangeShip = false;

    bool IsFree() const { return isFree; }
    bool CanOpen1FreeBox() const { return canOpen1FreeBox; }
    bool CanOpen5FreeBox() const { return canOpen5FreeBox; }

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    void Open1Box_OnClick();
    void Open5Box_OnClick();
    void OpenBoxWatchAds_OnClick();
    void NextBox_OnClick();
    void PreBox_OnClick();
    void SelectBox_OnClick(int id);
    void ShowDetail_OnClick();
    void CloseDetail_OnClick();

    void MixArrTypeBox();
    void GenItemLootBox(int sumBox);
    void AddReward();
    void UpdateUI();
    void SetFree();
    void SetNotFree();
    void ShowAniChangeBox(int idBox);
    engine::Routine StartCountTimeAds();
    void UpdateLocalization(const std::any&);

    static const char* BoxNameKey(BOX_TYPE type);

private:
    // The reward of one roll; false when its list is empty (the roll is skipped).
    bool Roll(int& epicCount, UIReward& reward) const;
    const std::string& FeaturedPicture(BOX_TYPE type) const;
    void ShowShortage();
    void RefreshShortage();
    int SecondsLeftForVideo() const;

    static inline engine::Ref<LootBoxController> instance;
};
