#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Slider;
class Text;
} // namespace engine
class IQuest;

// One row of the in-level quest progress popup: the description, "progress/target" and a bar.
class ItemQuestProgression : public engine::Component {
public:
    engine::Ref<engine::Text> txt_quest_name, txt_prog;
    engine::Ref<engine::Slider> progSlider;

    void SetContent(const IQuest& quest);
};
