#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Slider;
}
class PilotTrainingController;

// One cell of the older gold-paid skill list.
class ItemTraining : public engine::Component {
public:
    int idSkill = 0;
    engine::Ref<engine::Slider> sliderCard;
    engine::Ref<PilotTrainingController> listener;

    void InitContentWithId(int id);
    void SetListener(PilotTrainingController* controller);
    // Levels the skill up with gold (UIPlayerInfor::DoUpLevelSkill).
    void Training_OnClick();
    void GetMore_OnClick();
};
