#pragma once

#include "core/ItemName.h"

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class GameObject;
class Image;
class Text;
} // namespace engine

// One day cell of the daily-gift calendar.
class ItemGift : public engine::Component {
public:
    static constexpr engine::Color kClaimableDayColor{0.75f, 0.93f, 0.4f, 1};

    engine::Ref<engine::Image> img_Item, img_Slot, img_Reward, img_Cover, img_peice;
    engine::Ref<engine::Text> lb_Sum, lb_Day, lb_Name;
    std::string spAbleClaim, spNormal, spFinish;
    engine::Ref<engine::GameObject> objTimer, fxCurDay;
    int idGift = 0;
    // The cell's drawing order among its neighbours: the claimable day draws over them.
    int sortOrder = 1;

    void SetContent(int day);
    void SetViewAbleClaim();
    void SetViewFinish();
    void SetViewNextGift();

    // "x2" for the boosts, the amount alone otherwise.
    static std::string AmountText(ITEM_NAME item, float amount);

private:
    void SetLook(const std::string* frame, bool taken, engine::Color dayColor, bool effect, int order);
};
