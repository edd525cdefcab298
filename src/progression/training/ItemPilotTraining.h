#pragma once

#include "data/types/TraningType.h"

#include "engine/math/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Image;
class Transform;
} // namespace engine

// One rank cell of the pilot-training tab. Its first child is the slot picture, its second the card
// picture, its third the next-rank mark; the first child of its parent is the line joining the
// training's three ranks (one segment per gap).
class ItemPilotTraining : public engine::Component {
public:
    static constexpr engine::Color kLineGrey{0.2f, 0.24f, 0.26f, 1};

    TRANING_TYPE tranining_type = TRANING_TYPE::PILOT_GUN;
    int levelPilot = 1;
    engine::Ref<engine::Image> img_slot, img_traning;
    engine::Ref<engine::Transform> lineRank;

    void Start() override;

    int LevelTraining() const { return levelPilot; }
    void UpdateUI();
    static engine::Color GetColorLineRank(TRANING_TYPE type);

private:
    void FindParts();
};
