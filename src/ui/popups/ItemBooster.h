#pragma once

#include "data/types/BoosterType.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <any>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine
class TutFocusController;
struct BoosterConfig;

// One booster slot of the level confirmation: chosen when the player owns one, bought when affordable,
// otherwise explained. The choice goes to the play state at once.
class ItemBooster : public engine::Component {
public:
    engine::Ref<engine::Image> img_status, img_slot_booster, img_booster;
    engine::Ref<engine::Text> txt_sum_booster, txt_price_bought, txt_status_active, txt_status_inactive;
    engine::Ref<engine::GameObject> g_bought;
    BOOSTER_TYPE type = BOOSTER_TYPE::SHIELD;
    std::string spNormalStatus = "booster_status_normal", spActiveStatus = "booster_status_active";
    bool canActive = false, isActived = false, canBuy = false;
    engine::Ref<TutFocusController> boosterTutFocusController;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void UpdateUI(const std::any& = {});
    void SelectItem();
    void DoBought();
    void SwitchSelected();

private:
    const BoosterConfig* Config() const;
    int Count() const;
    void ShowChosen(bool chosen);
    void RestoreChoice();
};
