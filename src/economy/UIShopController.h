#pragma once

#include "shell/SingletonLayer.h"

#include "engine/object/Ref.h"

namespace engine {
class Button;
class GameObject;
} // namespace engine

// An older shop layer that only the developer test layer opens: a list of boosters sold for gold, one at
// a time, paid before the booster is added.
class UIShopController : public SingletonLayer<UIShopController> {
public:
    // One child per booster row: child 0 the amount, child 2's child 0 the price.
    engine::Ref<engine::GameObject> listViewBooster, listViewFirst;
    engine::Ref<engine::Button> btnTabBooster, btnTabFirst;

    void OnEnable() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;

    void LoadContentBooster();
    void BuyBoost_OnClick(int id);
    void ShowTabBooster_OnClick();
    void ShowTabFirst_OnClick();
    void ClosePopupShop_OnClick();
};
