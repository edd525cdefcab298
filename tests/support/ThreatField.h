#pragma once

#include "engine/math/Vector.h"

#include <unordered_map>
#include <vector>

namespace engine {
class Collider2D;
}

// What can hit the player's ship in the next moments, as a player reads the screen: every enemy body
// and enemy shot on the field, moving on as it moved since the last frame, every beam that is firing
// or whose warning line is drawn, every line the enemies' side draws, and the tracks of rocks in flight. Read
// it once a frame; then ask how dangerous a way is.
class ThreatField {
public:
    // Seconds ahead that a way is judged over, and the step of the samples along it.
    static constexpr float kHorizon = 0.8f;
    static constexpr float kSample = 1.0f / 30;

    void Read();
    // How much of the next moments the ship would spend touching something when it heads from `from`
    // for `to` at `speed` units a second and stays there: 0 when nothing is foreseen to touch it;
    // an early touch weighs more than a late one.
    float Danger(engine::Vector2 from, engine::Vector2 to, float speed) const;
    bool Empty() const { return bodies_.empty() && beams_.empty(); }

private:
    struct Body {
        engine::Vector2 at, velocity, half;
        bool homing;                        // it turns after the ship: it is taken to fly straight at it
        engine::Vector2 sweptMin, sweptMax; // where it may be over the horizon
    };
    struct Beam {
        engine::Vector2 start, end, startVelocity, endVelocity;
        float halfWidth;
    };
    void AddBeam(const void* key, engine::Vector2 start, engine::Vector2 end, float halfWidth, float dt);
    static bool Touches(const Body& body, engine::Vector2 ship, float t);
    static bool Touches(const Beam& beam, engine::Vector2 ship, float t);

    std::vector<Body> bodies_;
    std::vector<Beam> beams_;
    std::vector<engine::Collider2D*> found_;
    // Where each collider and beam was at the last reading, for its motion.
    std::unordered_map<const void*, engine::Vector2> lastAt_, nextAt_;
    std::unordered_map<const void*, std::pair<engine::Vector2, engine::Vector2>> lastBeam_, nextBeam_;
};
