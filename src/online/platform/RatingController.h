#pragma once

#include "shell/SingletonLayer.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

namespace engine {
class Transform;
}

// The rate-this-game popup: five stars, one rating per showing, then a thank-you panel; five stars open
// the app's store page. Its first child is the rating panel, its second the thank-you panel.
class RatingController : public SingletonLayer<RatingController> {
public:
    static constexpr const char* kTemplate = "UI/Rating/RatingController";
    static constexpr float kThanksAfter = 0.5f;
    static constexpr int kStoreStars = 5;
    // The tracking record's level-show-rating value once the player rated.
    static constexpr int kRatedMark = 1000;

    // The five star buttons, in order; the first child of each is its lit image.
    engine::Ref<engine::Transform> listSelectRate;
    bool selected = false;

    void OnEnable() override;
    void ChoiceRate(int numberStar);
    engine::Routine ShowPopupThank();

private:
    void LightStars(int count);
};
