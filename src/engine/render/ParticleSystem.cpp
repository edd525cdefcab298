/*
 * Emits, moves and draws short-lived dots. Play resets the clock and fires the burst; each Update
 * hands the frame's time to Simulate, which ages, moves and removes live particles before asking
 * Emit for new ones. Draw and worldBounds only read the resulting list.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"

#include <algorithm>
#include <cmath>

namespace engine {

ParticleSystem::ParticleSystem() : random_(DrawSeed()) {}

uint32_t ParticleSystem::DrawSeed() {
    return static_cast<uint32_t>(Random::Range(0, 1 << 30));
}

void ParticleSystem::TakeMakingPlace() {
    Drawable::TakeMakingPlace();
    RedrawMaking();
}

void ParticleSystem::RedrawMaking() {
    random_ = RandomGenerator(DrawSeed());
}

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
}

// Each switch-on plays, not only the first: a pooled effect handed out again must burst again.
void ParticleSystem::OnEnable() {
    if (playOnAwake)
        Play();
}

void ParticleSystem::Play() {
    emitting_ = true;
    time_ = 0;
    owed_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear)
        Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // Most steps of a steady rate owe no whole particle yet.
    if (count <= 0)
        return;
    Vector3 origin = transform()->position();
    // Angle 0 points along +x, so 90 is added to aim along the object's up. With no rotation and a
    // spread of 40, a draw of 0.75 gives 90 + 0.25 * 40 = 100 degrees.
    float up = transform()->rotationZ() + 90;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        float angle =
            (up + (static_cast<float>(random_.NextDouble()) - 0.5f) * spreadDegrees) * Mathf::Deg2Rad;
        Particle p;
        p.position = origin;
        p.velocity = Vector2{std::cos(angle), std::sin(angle)} * startSpeed;
        // The floor keeps Draw from dividing an age by zero.
        p.lifetime = std::max(0.01f, startLifetime);
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0)
        return;
    for (Particle& p : particles_) {
        p.age += seconds;
        p.velocity += gravity * seconds;
        p.position += p.velocity * seconds;
    }
    // Removal comes before emission, so the dead free their places under maxParticles and
    // newcomers start at age 0.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_)
        return;
    float emitFor = seconds;
    time_ += seconds;
    // Only the part of the step inside the duration emits: with duration 1, time_ 0.75 and a step
    // of 0.5, time_ becomes 1.25 and emitFor 0.25.
    if (!looping && time_ >= duration) {
        emitFor -= time_ - duration;
        emitting_ = false;
    }
    // At rate 20, a step of 0.125 owes 2.5: two are emitted and 0.5 is kept, so the next such step
    // emits three. Particles refused by maxParticles are not owed again.
    owed_ += std::max(0.f, emitFor) * rateOverTime;
    int now = static_cast<int>(owed_);
    owed_ -= static_cast<float>(now);
    Emit(now);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Draw(Painter& painter, const Camera* camera) {
    if (!camera || painter.drawsNothing())
        return;
    float ppu = camera->pixelsPerUnit();
    for (const Particle& p : particles_) {
        float life = p.age / p.lifetime;
        float size = startSize * Mathf::LerpUnclamped(1, endSizeFactor, life);
        Color c = startColor.WithAlpha(startColor.a * (1 - life));
        Vector3 screen = camera->WorldToScreenPoint(p.position);
        painter.FillCircle({screen.x, screen.y}, size * ppu / 2, c);
    }
}

Rect ParticleSystem::worldBounds() const {
    if (particles_.empty())
        return {};
    Vector2 lo = particles_[0].position, hi = lo;
    for (const Particle& p : particles_) {
        lo = {std::min(lo.x, p.position.x), std::min(lo.y, p.position.y)};
        hi = {std::max(hi.x, p.position.x), std::max(hi.y, p.position.y)};
    }
    float r = startSize / 2;
    return {lo.x - r, lo.y - r, hi.x - lo.x + 2 * r, hi.y - lo.y + 2 * r};
}

} // namespace engine
