/*
 * Runs one bolt from strike to reset. The StrikeOne overloads turn their arguments into two ends
 * and start a routine; Begin draws the line and starts the delayed hit, FixedUpdate keeps the line
 * on moving objects, and ResetLightning clears up. strikeDone is false from Begin until that
 * reset, which is how an owner knows when the bolt can be used again. ChainRoutine uses the same
 * steps but passes the bolt on to a new target before resetting.
 */
#include "ships/weapons/Lightning.h"

#include "arena/Bullet.h"
#include "ships/craft/ShipController.h"

#include "arena/EnemyFace.h"
#include "core/InGameSound.h"
#include "core/Static.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/LineRenderer.h"

#include <algorithm>

namespace {
constexpr float kCloseBoltDistance = 2.5f;
constexpr float kCloseBoltWidth = 0.65f;

// Null and deactivated objects both count as gone.
bool Alive(const engine::Transform* t) {
    return t && t->gameObject()->activeInHierarchy();
}
} // namespace

// Reads the object's position afresh on each call; the fixed point counts only when there is no
// object.
engine::Vector3 Lightning::End::Position() const {
    return object ? object->position() : point;
}

void Lightning::Awake() {
    mytransform = transform();
    if (!lightning)
        lightning = GetComponent<engine::LineRenderer>();
}

void Lightning::Start() {
    // The height of one texture row as a share of the strip: 4 rows give 0.25. The max avoids
    // dividing by zero.
    lightningOffset = 1.f / static_cast<float>(std::max(rowCount, 1));
}

// Only the height is checked, and the limits themselves count as outside.
bool Lightning::InField(const engine::Transform* t) {
    const float y = t->position().y;
    return y > Static::MinY() && y < Static::MaxY();
}

void Lightning::ShowEffect(size_t index, bool show, engine::Vector3 position) {
    // A bolt with fewer effects, or an empty slot, is simply drawn without them.
    if (index >= lightningEffects.size() || !lightningEffects[index])
        return;
    lightningEffects[index]->gameObject()->SetActive(show);
    if (show)
        lightningEffects[index]->setPosition(position);
}

void Lightning::StrikeOne(engine::Transform* source, engine::Transform* target) {
    Strike({source, {}}, {target, {}});
}
void Lightning::StrikeOne(engine::Vector3 source, engine::Transform* target) {
    Strike({nullptr, source}, {target, {}});
}
void Lightning::StrikeOne(engine::Transform* source, engine::Vector3 target) {
    Strike({source, {}}, {nullptr, target});
}
void Lightning::StrikeOne(engine::Vector3 source, engine::Vector3 target) {
    Strike({nullptr, source}, {nullptr, target});
}

void Lightning::Strike(End source, End target) {
    StartRoutine(StrikeRoutine(source, target));
}

// Sets up what both routines share. The target joins hitEnemies here, so a chain cannot jump back
// to it; a fixed point has nothing to record.
void Lightning::Begin(const End& source, const End& target) {
    strikeDone = false;
    striking = true;
    strikeSource = source.object;
    strikeHit = target.object;
    const engine::Vector3 from = source.Position(), to = target.Position();
    ShowEffect(1, true, to);
    if (target.object)
        hitEnemies.push_back(target.object);
    if (lightning) {
        lightning->setEnabled(true);
        // A bolt shorter than 2.5 is drawn thinner: 0.65 * 0.15 = 0.0975 wide instead of 0.15.
        const float width = engine::Vector3::Distance(from, to) < kCloseBoltDistance ? kCloseBoltWidth : 1;
        lightning->startWidth = lightning->endWidth = width * 0.15f;
        lightning->setPositionCount(2);
        lightning->SetPosition(0, from);
        lightning->SetPosition(1, to);
    }
    StartRoutine(HitCheck(target.object));
    if (InGameSound* sound = InGameSound::Instance())
        sound->LightningSound();
}

// The ends are taken by value because the coroutine goes on after its caller has returned. With
// the defaults the bolt shows for 0.3 s and resets 0.1 s later.
engine::Routine Lightning::StrikeRoutine(End source, End target) {
    Begin(source, target);
    if (lightningAnimated)
        co_await engine::WaitForSeconds(strikeTime);
    else
        co_await AnimateTexture(false);
    // Stops FixedUpdate from moving the line and showing the effect again during the pause before
    // the reset.
    striking = false;
    ShowEffect(1, false);
    co_await engine::WaitForSeconds(nextStrikeDelay);
    ResetLightning();
}

// Waits half the strike time, 0.15 s by default, and then checks the target again, as it may have
// gone in the meantime. The tag decides the effect: an enemy takes the damage set at that moment,
// while a bullet or a ship is hit without an amount.
engine::Routine Lightning::HitCheck(engine::Ref<engine::Transform> target) {
    co_await engine::WaitForSeconds(strikeTime * 0.5f);
    if (!Alive(target))
        co_return;
    engine::GameObject* hit = target->gameObject();
    if (hit->CompareTag("Enemy")) {
        if (auto* enemy = hit->GetComponent<EnemyFace>())
            enemy->TakeDamage(damage);
    } else if (hit->CompareTag("Bullet")) {
        if (auto* bullet = hit->GetComponent<Bullet>())
            bullet->HitEnemy(nullptr);
    } else if (hit->CompareTag("Ship")) {
        if (auto* ship = hit->GetComponent<ShipController>())
            ship->ShipGetHit();
    }
}

// Steps through the texture rows, one per stepDelay. With 4 rows and 0.3 s, the offsets 0.25, 0.5,
// 0.75 and 1 each last 0.075 s, so one pass fills the strike time. With loop set it repeats until
// lightningAnimated is cleared elsewhere, as ResetLightning does.
engine::Routine Lightning::AnimateTexture(bool loop) {
    if (lightning)
        lightning->setEnabled(true);
    lightningAnimated = true;
    const float stepDelay = strikeTime / static_cast<float>(std::max(rowCount, 1));
    while (true) {
        if (lightning)
            lightning->textureOffset.y = lightningOffset * static_cast<float>(lightningTexIndex);
        if (lightningTexIndex >= rowCount) {
            lightningTexIndex = 1;
            // Only marks the pass as finished; the line is switched off after the wait below, so
            // the last row gets its full time.
            if (!loop)
                lightningAnimated = false;
        } else {
            ++lightningTexIndex;
        }
        co_await engine::WaitForSeconds(stepDelay);
        if (!lightningAnimated) {
            if (lightning)
                lightning->setEnabled(false);
            co_return;
        }
    }
}

void Lightning::FixedUpdate() {
    if (!striking || !lightning || lightning->positionCount() < 2)
        return;
    // An end whose object is gone stays where it was last drawn. The target end also stops
    // following once its object leaves the field.
    if (Alive(strikeSource))
        lightning->SetPosition(0, strikeSource->position());
    if (Alive(strikeHit) && InField(strikeHit)) {
        lightning->SetPosition(1, strikeHit->position());
        ShowEffect(1, true, strikeHit->position());
    }
}

void Lightning::ResetLightning() {
    if (lightning) {
        lightning->setPositionCount(2);
        lightning->SetPosition(0, {});
        lightning->SetPosition(1, {});
        lightning->setColor(engine::Color::white());
    }
    // Back to row 1, where a pass begins.
    lightningTexIndex = 1;
    striking = false;
    lightningAnimated = false;
    ShowEffect(0, false);
    ShowEffect(1, false);
    hitEnemies.clear();
    // Set last, once the line, the effects and the hit list are cleared, because it marks the bolt
    // as free.
    strikeDone = true;
}

void Lightning::ChainLightning(engine::Transform* source, engine::Transform* target, int strikeCount,
                               bool animateLightning) {
    StartRoutine(ChainRoutine({source, {}}, {target, {}}, strikeCount, animateLightning));
}

// strikeCount includes the current bolt, so 3 means at most three strikes. Each jump starts a new
// routine on this same component, with the old target as its source.
engine::Routine Lightning::ChainRoutine(End source, End target, int strikeCount, bool animateLightning) {
    Begin(source, target);
    if (animateLightning) {
        co_await AnimateTexture(false);
    } else {
        // Without animation one randomly chosen row shows for the whole strike.
        if (lightning)
            lightning->textureOffset.y =
                lightningOffset * static_cast<float>(engine::Random::Range(1, std::max(rowCount, 1) + 1));
        co_await engine::WaitForSeconds(strikeTime);
    }
    striking = false;
    ShowEffect(1, false);
    co_await engine::WaitForSeconds(nextStrikeDelay);
    if (strikeCount > 1) {
        const engine::Vector3 from = target.Position();
        std::vector<engine::Collider2D*> found =
            engine::Physics2D::OverlapCircleAll(from, chainRange, enemyMask);
        Static::Shuffle(found);
        for (engine::Collider2D* candidate : found) {
            engine::Transform* t = candidate->transform();
            if (std::find(hitEnemies.begin(), hitEnemies.end(), engine::Ref<engine::Transform>(t)) ==
                    hitEnemies.end() &&
                InField(t)) {
                StartRoutine(ChainRoutine(target, {t, {}}, strikeCount - 1, animateLightning));
                // Leaves without resetting: hitEnemies must survive into the next jump, and
                // strikeDone must stay false until the chain ends.
                co_return;
            }
        }
    }
    ResetLightning();
}
