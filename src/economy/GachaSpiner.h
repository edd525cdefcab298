#pragma once

#include "economy/ItemBox.h"

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

// An older prize wheel that no screen opens: fifteen items on a tilted circle; a spin costs 5 gold and
// turns the wheel two full turns back plus the steps that bring the drawn item to the front. It grants
// nothing; the legacy quests hear of the spin.
class GachaSpiner : public engine::Component {
public:
    static constexpr int sumItem = 15;
    static constexpr int priceSpin = 5;
    // The wheel leans back by this much, so items low on the circle are nearer the viewer.
    static constexpr float kTiltDegrees = 55;

    std::string objItem;
    engine::Ref<engine::Button> btnBack;
    std::vector<std::string> listSpriteItem;
    std::vector<ItemBox> listTypeItemInLoot;
    engine::Ref<engine::GameObject> rewardDetailGroup, listViewDetail, listViewBrief, imgArrow,
        img_gacha_slot;
    engine::Ref<engine::Text> lb_gold, lb_dyamond;

    float radius = 3;
    float angleBetWeenItem = 24;
    float baseScaleItem = 0.3f;
    float maxScaleItem = 0.5f;
    float firstAngle = 6.2f;
    std::vector<engine::Ref<engine::GameObject>> listItem;
    int topItem = 0;
    bool isShowDetail = true;
    engine::Vector3 posToShowDetail, posToHideDetail;
    bool isEndSpining = false;
    // The turn of the last spin, in degrees.
    float lastTurn = 0;

    void Start() override;
    void Update() override;

    void Spin_onClick();
    void Toogle_detail_onClick();
    void GoBackHome_OnCLick();
    void StartSpin(int index);
    void SpinerFinish_CallBack();
    void updateTopItem();
    void InitViewSpiner();
    void SetContentListViewReward();
    void RefreshUI();
    void SetListSpriteItem(const std::vector<std::string>&) {}

    // How near the viewer an item is (below 0 in front of the wheel's centre).
    float Depth(const engine::GameObject* item) const;

private:
    engine::Routine Turn(float degrees);
};
