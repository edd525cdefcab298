/*
 * Moves a dropped pick-up from its scatter to its removal, as routines that hand over to one
 * another. It bursts out and sinks, starts fading once the burst is spent, and is removed after
 * the fade or below the screen. ItemPull takes over from both and draws it to the magnet, where
 * ItemEffect runs; if onScreen is cleared during the pull, it glides to a stop and falls again.
 * The routines poll the shared flags onScreen and falling to know when to end.
 */
#include "ships/pickups/Item.h"

#include "ships/craft/ShipController.h"
#include "ships/pickups/Magnet.h"

#include "arena/HudFace.h"
#include "arena/MatchFace.h"
#include "core/InGameSound.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tweens.h"

#include <algorithm>

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kStartSpeed = 1.5f;
constexpr float kBurstSpeed = 3;
constexpr float kEdgeInset = 0.2f;
constexpr float kFadeTime = 4;
constexpr float kPulsePhase = 3;
constexpr float kPullGainPerSecond = 20;
constexpr float kGlideLossPerSecond = 1.8f;
constexpr float kCollectDistanceSq = 0.1f;
} // namespace

void Item::Awake() {
    mytransform = transform();
    boxCollider = GetComponent<engine::Collider2D>();
}

// Routines still running from before would move the item too, so they are stopped first. ItemFall
// doesn't do this, as GlideRoutine is still running when it calls it.
void Item::InititalScatter() {
    StopAllRoutines();
    StartRoutine(FallRoutine(true));
}

void Item::ItemFall() {
    StartRoutine(FallRoutine(false));
}

engine::Routine Item::FallRoutine(bool burst) {
    onScreen = true;
    beingPull = false;
    mytransform->setLocalScale({1, 1, 1});
    maxSpeed = kStartSpeed;
    const float mx = Static::MaxX() - kEdgeInset, my = Static::MaxY() - kEdgeInset;
    const float bottom = Static::BottomEdge();
    falling = true;
    // The rates are per second and applied with each frame's time.
    const float sinkGain = maxSpeed * 0.5f;
    float v = 0;
    const Vector2 u =
        Static::VectorByRotateAngle(static_cast<float>(engine::Random::Range(0, 360)), {1, 1}).normalized();
    MatchFace* match = MatchFace::Current();
    float w = burst ? kBurstSpeed : 0;
    // With a draw of 2 and a rate of 1 the burst loses 3 per second and lasts one second; a draw
    // of 4 halves that.
    const float burstLoss =
        1.5f * static_cast<float>(engine::Random::Range(2, 5)) * (match ? match->DropItemDisappearRate() : 1);
    bool remove = false;
    while (true) {
        const float dt = engine::Time::deltaTime();
        Vector2 p = Vector2(mytransform->position()) + (Vector2{0, -v} + u * w) * dt;
        p.x = std::clamp(p.x, -mx, mx);
        p.y = std::min(p.y, my);
        mytransform->setPosition({p.x, p.y, 0});
        if (v < maxSpeed)
            v += sinkGain * dt;
        // ItemFall starts with w at 0, so an item that falls again after a glide starts no fade
        // here and stays until it sinks out or is pulled.
        if (w > 0) {
            w -= burstLoss * dt;
            if (w < 0) {
                w = 0;
                StopRoutine(fade_);
                fade_ = StartRoutine(FadeRoutine());
            }
        }
        if (p.y < bottom) {
            falling = false;
            remove = true;
        }
        co_await engine::NextFrame{};
        // Tested right after the wait, so that a pull begun meanwhile ends this routine before it
        // moves the item again.
        if (!falling || !onScreen)
            break;
    }
    if (remove)
        ItemRemove();
}

// Pulses for four seconds, then vanishes in 0.6 more. Coins hold their size for the first three
// seconds while other items swing gently around 0.9 to 1.1; in the last second both pulse at speed
// 2.
engine::Routine Item::FadeRoutine() {
    const bool coin = itemName == "Coin";
    const float g = coin ? 0.25f : 0.1f;
    float pulseSpeed = coin ? 0 : 0.5f;
    float total = kFadeTime, pulse = kPulsePhase;
    float sign = -1;
    while (total > 0) {
        co_await engine::NextFrame{};
        if (!onScreen)
            co_return;
        const float dt = engine::Time::deltaTime();
        Vector3 scale = mytransform->localScale();
        scale.x += sign * pulseSpeed * dt;
        scale.y += sign * pulseSpeed * dt;
        mytransform->setLocalScale(scale);
        // The direction is part of the test so that an overshoot, say 0.88 against a limit of 0.9,
        // turns the pulse once and not again on the next frame.
        if (sign < 0 && scale.x < 1 - g)
            sign = 1;
        else if (sign > 0 && scale.x > 1 + g)
            sign = -1;
        total -= dt;
        pulse -= dt;
        if (pulse <= 0)
            pulseSpeed = 2;
    }
    const std::pair<Vector3, float> steps[] = {{{1, 1, 1}, 0.1f}, {{1.5f, 1.5f, 1}, 0.3f}, {{0, 0, 1}, 0.2f}};
    for (const auto& [scale, time] : steps) {
        engine::Tweens::Scale(mytransform, scale, time);
        co_await engine::WaitForSeconds(time);
        if (!onScreen)
            co_return;
    }
    ItemRemove();
}

void Item::ItemPull(Magnet* pullingMagnet, ShipController* ship) {
    if (beingPull)
        return;
    beingPull = true;
    falling = false;
    magnet = pullingMagnet;
    shipController = ship;
    // A pick-up on its way to the ship is not faded out under it.
    StopRoutine(fade_);
    // A scale tween begun by the fade is killed before the scale is reset, or it could go on
    // shrinking the item.
    engine::Tweens::Kill(mytransform);
    mytransform->setLocalScale({1, 1, 1});
    StartRoutine(PullRoutine());
}

engine::Routine Item::PullRoutine() {
    float s = maxSpeed;
    Vector2 direction;
    bool collected = false;
    while (onScreen && magnet) {
        const float dt = engine::Time::deltaTime();
        direction = Vector2(magnet->transform()->position()) - Vector2(mytransform->position());
        const Vector2 p = Vector2(mytransform->position()) + direction.normalized() * (s * dt);
        mytransform->setPosition({p.x, p.y, 0});
        s += kPullGainPerSecond * dt;
        const Vector2 left = Vector2(magnet->transform()->position()) - p;
        if (Vector2::Dot(left, left) < kCollectDistanceSq) {
            collected = true;
            ItemEffect();
            break;
        }
        co_await engine::NextFrame{};
    }
    if (collected) {
        co_await engine::NextFrame{};
        ItemRemove();
    } else if (!onScreen) {
        StartRoutine(GlideRoutine(direction.normalized(), s));
    }
}

engine::Routine Item::GlideRoutine(Vector2 direction, float speed) {
    // The loss scales with the starting speed, so a glide lasts about 1 / 1.8 = 0.56 seconds at
    // any speed: 9 falls by 16.2 per second.
    const float loss = kGlideLossPerSecond * speed;
    while (speed > 0) {
        const float dt = engine::Time::deltaTime();
        const Vector2 p = Vector2(mytransform->position()) + direction * (speed * dt);
        mytransform->setPosition({p.x, p.y, 0});
        speed -= loss * dt;
        co_await engine::NextFrame{};
    }
    ItemFall();
}

void Item::ItemRemove() {
    onScreen = false;
    if (MatchFace* match = MatchFace::Current())
        match->RemoveDropItem(this);
}

// Falls back to the match's ship when no pull has set one. The result can be null, so callers must
// test it.
ShipController* Item::Ship() const {
    if (shipController)
        return shipController;
    MatchFace* match = MatchFace::Current();
    return match ? match->PlayerShip() : nullptr;
}

// Empty text skips the label and its style but still plays the sound, which is how Coin uses it.
void Item::Announce(const std::string& text, std::string_view styleKey, std::string_view sound) const {
    if (HudFace* hud = HudFace::Current(); hud && !text.empty()) {
        hud->ShowGetItemText(text, mytransform->position());
        if (!styleKey.empty())
            hud->SetTextStyleItemText(styleKey);
    }
    if (InGameSound* catalogue = InGameSound::Instance())
        catalogue->GetItemSound(sound);
}
