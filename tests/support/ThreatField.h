#pragma once

#include "engine/math/Vector.h"

#include <array>
#include <cstdint>
#include <vector>

class AngelSword;
class RazorBallBehavior;
namespace engine {
class Collider2D;
}

// What can hit the player's ship in the next moments, as a player reads the screen: every enemy body
// and enemy shot on the field with the shape it hits with, moving on as it has been moving (the shots
// a pattern fires with the speed and acceleration they were given, homing shots turning after the
// ship), every beam that is firing or whose warning line is drawn, every line the enemies' side draws,
// the rocks of a volley (setting off when their warnings end), the whole line of a sword's blade, the
// marked spots where a toxic zone is about to land and the blast of every mine. Read it once a frame;
// then ask what a way would cost.
class ThreatField {
public:
    // The moments a way is judged at: every frame for the first part of the horizon, every other frame
    // after it.
    static constexpr int kFineSamples = 24, kCoarseSamples = 12;
    static constexpr int kSamples = kFineSamples + kCoarseSamples;
    static constexpr float kFrame = 1.0f / 60;

    // The ship as the field judges it: half its hit box and its speed.
    struct Ship {
        engine::Vector2 half;
        float speed = 0;
    };

    void Read(const Ship& ship);
    // What heading from `from` for `to` and staying there costs: each moment the ship would spend
    // touching something costs much, each moment close to something a little; an early moment weighs
    // more than a late one. 0 when nothing comes near.
    float Cost(engine::Vector2 from, engine::Vector2 to) const;
    bool Empty() const { return threats_.empty() && beams_.empty(); }

    // Seconds from now of each sample.
    static float SampleTime(int sample);

private:
    struct Threat {
        engine::Vector2 at, velocity, acceleration;
        engine::Vector2 half;  // in its own turned frame; for a round one, x is the radius
        engine::Vector2 bound; // half of what it covers along the screen's axes
        float cos = 1, sin = 0;
        bool round = false;
        float live = 0;                     // seconds from now when it starts to hurt (a warning before)
        float start = 0;                    // seconds from now when it starts to move
        int seeker = -1;                    // its homing, in seekers_
        engine::Vector2 bounce;             // the box it bounces inside, when it does
        engine::Vector2 sweptMin, sweptMax; // where it may be over the horizon, grown by the ship
    };
    struct Seeker {
        engine::Vector2 direction;
        float speed = 0, turn = 0; // turn in radians a second
    };
    struct Beam {
        engine::Vector2 start, end, startVelocity, endVelocity;
        float halfWidth = 0;
        float live = 0;
    };
    // The last places of a collider, for its motion.
    static constexpr int kHistory = 7;
    struct Track {
        uint64_t serial = 0;
        int count = 0;
        std::array<engine::Vector2, kHistory> at;
        std::array<double, kHistory> time;
    };
    // A warning at the last reading: its width, for how soon it fires, and since when it shows.
    struct Warning {
        const void* key = nullptr;
        float width = 0;
        double time = 0, since = 0;
    };

    void ReadColliders();
    void ReadObjects();
    void ReadSword(const AngelSword& sword);
    void ReadRazorBall(const RazorBallBehavior& ball, const engine::Collider2D& collider, Threat& threat);
    engine::Vector2 Motion(const engine::Collider2D& collider, engine::Vector2 at);
    void AddBeam(const void* key, engine::Vector2 start, engine::Vector2 end, float halfWidth, float live);
    // Keeps the warning for the next reading; what the last one knew of it, if it was there.
    const Warning* Remember(const void* key, float width);
    // Seconds the warning under `key` has been shown.
    float Shown(const void* key);
    // Seconds until the narrowing warning under `key` fires.
    float WarningLeft(const void* key, float width);
    // How far the ship's box at `ship` is from the threat at `at` (below 0: they touch).
    float Gap(const Threat& threat, engine::Vector2 at, engine::Vector2 ship) const;
    float Gap(const Beam& beam, float t, engine::Vector2 ship) const;

    Ship ship_;
    double now_ = 0;
    std::vector<Threat> threats_;
    std::vector<Seeker> seekers_;
    std::vector<Beam> beams_;
    std::vector<engine::Vector2> table_; // each threat's place at each sample, threat by threat
    std::vector<engine::Collider2D*> found_;
    std::vector<Track> tracks_, nextTracks_; // by serial
    std::vector<Warning> warnings_, nextWarnings_;
    std::vector<std::pair<const void*, std::pair<engine::Vector2, engine::Vector2>>> lastBeam_, nextBeam_;
};
