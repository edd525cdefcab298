#pragma once

#include "engine/loop/Random.h"
#include "engine/render/Drawable.h"

#include <vector>

namespace engine {

// Sparks and puffs drawn as simple dots. Emission runs for `duration` seconds of game time (for ever
// when looping); particles live on after a stop until their lifetime is over. Positions are in the
// world, so a moving emitter leaves its particles behind.
class ParticleSystem : public Drawable {
public:
    ParticleSystem();

    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 0.5f;
    float startSpeed = 2;
    float startSize = 0.15f;    // world units across
    float endSizeFactor = 0.5f; // size at the end of a life, as a share of the start size
    Color startColor = Color::white();
    float rateOverTime = 20;   // particles per second while emitting
    int burstCount = 0;        // particles at once when play starts
    float spreadDegrees = 360; // around the object's up direction
    Vector2 gravity;
    int maxParticles = 200;

    void Play();
    // Ends emission; with clear the live particles go too.
    void Stop(bool clear = false);
    void Clear();
    void Emit(int count);
    bool isPlaying() const { return emitting_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }

    void Simulate(float seconds);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override { Stop(true); }
    void Draw(Painter& painter, const Camera* camera) override;
    Rect worldBounds() const override;

private:
    // Made ahead: the emission's own generator is seeded from the shared source when the effect comes
    // into play, as making it then would have.
    void TakeMakingPlace() override;
    void RedrawMaking() override;
    void MakeRoom() override { Awake(); }
    static uint32_t DrawSeed();

    struct Particle {
        Vector2 position, velocity;
        float age = 0, lifetime = 1;
    };
    std::vector<Particle> particles_;
    RandomGenerator random_;
    bool emitting_ = false;
    float time_ = 0;
    float owed_ = 0; // fractional particles carried to the next step
};

} // namespace engine
