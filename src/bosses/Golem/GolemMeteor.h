#pragma once

#include "bosses/BossBullet.h"

#include "engine/object/Ref.h"

#include <array>
#include <vector>

// A rock of the Golem's volleys, moved by the shot that fired it: each time it is thrown it takes a
// size and a spin of its own, and its stone image turns as it flies.
class GolemMeteor : public BossBullet {
public:
    // The size draw, in tenths of the template's scale: from the first up to but not including the
    // second.
    std::array<int, 2> randomRange{8, 12};
    // The spin draw in degrees per second, the same way; the template's spin stays when it has fewer
    // than two entries.
    std::vector<int> rotateRange;
    float rotateSpeed = 0;
    engine::Ref<engine::Transform> stone;

    void OnEnable() override;
    void Update() override;
};
