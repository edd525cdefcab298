#include "bosses/Nox/NoxBullet.h"

#include "core/CameraShake.h"
#include "enemies/EnemyBullet.h"

#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <any>

void NoxBullet::Setup(engine::Vector2 dir, float speed, float bulletDamage, std::span<const std::any> args) {
    Bullet::Setup(dir, speed, bulletDamage, args);
    float shootTime = 0;
    if (!args.empty())
        if (const float* time = std::any_cast<float>(&args[0]))
            shootTime = *time;
    StartRoutine(ScaleAndFade(shootTime));
}

engine::Routine NoxBullet::ScaleAndFade(float shootTime) {
    engine::Transform* self = transform();
    // A band that left the screen early may still have its growth running from its last use.
    engine::Tweens::Kill(self);
    self->setLocalScale({0, 0, 1});
    if (spriteRenderer)
        spriteRenderer->color = engine::Color::white();
    if (CameraShake* shake = CameraShake::Instance())
        shake->Shake(0.2f, 0.3f);
    engine::Tweens::Scale(self, kFullScale, shootTime).SetEase(engine::Ease::OutQuad);
    float elapsed = 0;
    float fadeRate = -1;
    while (elapsed < shootTime) {
        if (self->localScale().x >= kFadeFrom) {
            // Fixed when the fade begins, so the band is clear exactly at the end of its time.
            if (fadeRate < 0)
                fadeRate = 1 / (shootTime - elapsed);
            if (spriteRenderer)
                spriteRenderer->color.a =
                    std::max(0.f, spriteRenderer->color.a - fadeRate * engine::Time::deltaTime());
        }
        elapsed += engine::Time::deltaTime();
        co_await engine::NextFrame();
    }
    EnemyBullet::Leave(*this);
}
