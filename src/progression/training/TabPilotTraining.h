#pragma once

#include "data/types/TraningType.h"

#include "engine/loop/Routine.h"
#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
} // namespace engine
class ItemPilotTraining;
class Tooltip;
class TutFocusController;

// The pilot-training tab: fifteen rank cells (five trainings of three ranks), the detail of the selected
// rank and its Learn button. A content block that the upgrade screen hosts as its pilot sub-tab.
class TabPilotTraining : public engine::Component {
public:
    static constexpr engine::Color kRed{0.9f, 0, 0, 1};
    static constexpr engine::Color kGreen{0.3f, 1, 0.34f, 1};
    static constexpr float kFirstSelectDelay = 0.1f;
    static constexpr float kTooltipHideDelay = 2;

    TRANING_TYPE curTrainingType = TRANING_TYPE::PILOT_GUN;
    int curLevel = 1;
    int cardRequire = 0;
    engine::Ref<engine::GameObject> img_select_training, firstCell, areaToolTip, aniLearning;
    std::string toolTipTemplate;
    engine::Ref<Tooltip> toolTip;
    engine::Ref<TutFocusController> pilotTrainingTutFocusController;
    engine::Ref<engine::Text> txt_sum_card, txt_card_require, txt_name_training, txt_title_btn_learn,
        txt_desc_training, txt_status_learned;
    engine::Ref<engine::Image> img_cur_card, img_cur_slot_card;
    engine::Ref<engine::Button> btnLearn;
    bool isLoaded = false;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    void ItemOnClick(TRANING_TYPE type, int levelSelect);
    void Learn_OnClick();
    void ShowToolTip(int id);
    void HideToolTip(int id);
    void SetFirstSelect();
    // The learned level, 0 to 3, of a training.
    static int GetLevelPilotTraining(TRANING_TYPE type);

private:
    engine::Routine FirstSelectLater();
    void MoveFrameTo(engine::GameObject* cell);
};
