/*
 * Carries a lightning chain from target to target, using a separate bolt for each strike. Chain
 * takes a bolt from GetLightning, sets its damage, fires it and hands it to ReturnLightning, which
 * hides it once its strike is done. After each delay NextTarget picks the next victim, and
 * hitEnemies keeps a chain from striking the same one twice.
 */
#include "ships/weapons/LightningManager.h"

#include "ships/weapons/Lightning.h"

#include "core/Pooling.h"
#include "core/Static.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>

void LightningManager::ChainLightning(engine::Transform* source, engine::Transform* target, int strikeTimes,
                                      bool hitBullet) {
    // Forgets the earlier targets, so they can be struck again.
    hitEnemies.clear();
    StartRoutine(Chain(source, target, strikeTimes, hitBullet));
}

engine::Routine LightningManager::Chain(engine::Ref<engine::Transform> source,
                                        engine::Ref<engine::Transform> target, int strikeTimes,
                                        bool hitBullet) {
    if (!target)
        co_return;
    // Read once, so a later SetDamage does not alter a chain under way. With 40 damage and
    // strikeTimes 4, the bolts deal 40, 20, 20 and 20.
    float damage = lightningDamage;
    Lightning* bolt = GetLightning();
    bolt->SetDamage(damage);
    if (source)
        bolt->StrikeOne(source.get(), target.get());
    else
        bolt->StrikeOne(target->position(), target.get());
    hitEnemies.push_back(target);
    // Remembered because the target may be gone after the delay; the next search and, if need be,
    // the next bolt start from here.
    engine::Vector3 last = target->position();
    ReturnLightning(bolt);
    co_await engine::WaitForSeconds(strikeDelay);
    // The first bolt is already fired, so strikeTimes of 1 or less makes no jump.
    for (int i = 0; i < strikeTimes - 1; ++i) {
        engine::Transform* next = NextTarget(last, hitBullet);
        if (!next)
            co_return;
        source = target;
        target = next;
        // Every jump deals half the first bolt's damage.
        if (i == 0)
            damage /= 2;
        bolt = GetLightning();
        bolt->SetDamage(damage);
        if (source && source->gameObject()->activeInHierarchy())
            bolt->StrikeOne(source.get(), target.get());
        else
            bolt->StrikeOne(last, target.get());
        hitEnemies.push_back(target);
        last = target->position();
        ReturnLightning(bolt);
        co_await engine::WaitForSeconds(strikeDelay);
    }
}

engine::Transform* LightningManager::NextTarget(engine::Vector3 from, bool hitBullet) {
    engine::Physics2D::OverlapCircleAll(from, chainRange, candidates_, enemyMask);
    if (hitBullet) {
        engine::Physics2D::OverlapCircleAll(from, chainRange, bulletCandidates_, bulletMask);
        // Bullets join the enemies before the shuffle, so neither kind takes precedence.
        candidates_.insert(candidates_.end(), bulletCandidates_.begin(), bulletCandidates_.end());
    }
    Static::Shuffle(candidates_);
    for (engine::Collider2D* candidate : candidates_) {
        engine::Transform* t = candidate->transform();
        const float y = t->position().y;
        if (std::find(hitEnemies.begin(), hitEnemies.end(), engine::Ref<engine::Transform>(t)) ==
                hitEnemies.end() &&
            y > Static::MinY() && y < Static::MaxY())
            return t;
    }
    return nullptr;
}

// Reuses the first finished bolt, or spawns one and keeps it in the list. By default a bolt is
// busy for about 0.4 s but jumps come every 0.28 s, so a chain needs more than one. A bolt counts
// as free until its strike begins, so fire it before asking for another.
Lightning* LightningManager::GetLightning() {
    for (const auto& bolt : lightnings)
        if (bolt && bolt->strikeDone) {
            bolt->gameObject()->SetActive(true);
            return bolt;
        }
    engine::GameObject* object = Pooling::Instance()->SpawnObject(lightningName, "Bullets/");
    auto* bolt = object->GetComponent<Lightning>();
    lightnings.emplace_back(bolt);
    object->SetActive(true);
    return bolt;
}

void LightningManager::ReturnLightning(Lightning* bolt) {
    StartRoutine(ParkWhenDone(bolt));
}

engine::Routine LightningManager::ParkWhenDone(engine::Ref<Lightning> bolt) {
    // The Ref is captured by value and tested, so the wait also ends if the bolt itself is gone.
    co_await engine::WaitUntil([bolt] { return !bolt || bolt->strikeDone; });
    if (!bolt)
        co_return;
    bolt->ResetLightning();
    bolt->gameObject()->SetActive(false);
}
