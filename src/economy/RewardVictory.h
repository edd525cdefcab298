#pragma once

#include "core/ItemName.h"

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Animator;
class GameObject;
class Image;
class Text;
} // namespace engine

// Which gold row of a result popup a cell holds: the first gold cell of a victory collects, later ones
// are rewards. Kept by the cell for its popup; nothing reads it back.
enum class GOLD_REWARD { REWARD = 0, COLLECT = 1 };

// One reward cell of the victory and endless game-over popups: the item's icon, the amount and the
// ship-piece badge. After a bonus video it pays the bonus and counts its amount up to the new total.
class RewardVictory : public engine::Component {
public:
    static constexpr const char* kDoubleIntro = "Double_Intro";
    // The count-up: it starts a moment after the bonus is paid and climbs in steps of 100.
    static constexpr float kCountDelay = 0.8f;
    static constexpr float kCountStep = 100;
    static constexpr float kCountInterval = 0.1f;

    engine::Ref<engine::GameObject> fxDoubleGold;
    engine::Ref<engine::Image> img_peice, img_Content;
    engine::Ref<engine::Text> lb_Sumvalue, lb_name;
    // Plays "Double_Intro" when the count-up starts; may be left empty.
    engine::Ref<engine::Animator> animation;
    float goldReward = 0;
    GOLD_REWARD goldRw = GOLD_REWARD::REWARD;

    void SetContent(ITEM_NAME reward, float sumVal, GOLD_REWARD goldRw);
    // Pays the cell's gold again (isX2) or half of it, then counts up to the new total.
    void BonusGold(bool isX2, GOLD_REWARD gRw);
    engine::Routine ShowEffDoubleGold(float goldTarget);

    // The pieces whose cells wear the badge; the other pieces and items do not.
    static bool HasPieceBadge(ITEM_NAME item);

private:
    void ShowAmount(float amount);
};
