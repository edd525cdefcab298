#pragma once

#include "data/types/UIReward.h"
#include "economy/ItemBox.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <any>
#include <functional>
#include <vector>

namespace engine {
class Button;
class GameObject;
class RectTransform;
} // namespace engine
class GachaController;

// An older single supply-box card that no screen holds: its next three rewards are drawn in advance
// with odds of 60, 30 and 10 in 100; an open costs 5 crystals, is paid first and grants only once paid.
class LootBox : public engine::Component {
public:
    static constexpr int crystalCost = 5;
    static constexpr float HEIGHT_DETAIL = 646;
    static constexpr float HEIGHT_NORMAL = 225;
    static constexpr int kRewards = 3;

    engine::Ref<engine::GameObject> g_Extent;
    // Child 2 holds the price text.
    engine::Ref<engine::Button> btnOpen, btn_watch;
    std::function<void()> cbLootBox;
    std::vector<ItemBox> listItem;

    std::vector<UIReward> listRewardBox;
    bool isShowDetail = false;
    bool isFree = false;

    void Start() override;
    void OnDestroy() override;

    void OpenLootBox();
    void WatchAds_OnClick();
    void ShowDetail_OnClick();
    void HideDetail();
    void GenItemLootBox();
    void AddReward();
    void UpdateUI(const std::any& = {});
    void SetDelegate(GachaController*) {}

private:
    void SetHeight(float height);
};
