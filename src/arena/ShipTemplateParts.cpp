/*
 * Small building blocks for assembling objects in code: the Add functions attach a render
 * component, set its look and return it, so that the caller can adjust it further, and Child does
 * the same for a nested object. RegisterBurst and RegisterDot wrap two of these blocks in builder
 * functions and hand them to the template registry under the effects path.
 */
#include "arena/ShipTemplateParts.h"

#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace ShipTemplateParts {

engine::SpriteRenderer* AddSprite(engine::GameObject& object, const std::string& sprite, const char* layer,
                                  int order) {
    auto* renderer = object.AddComponent<engine::SpriteRenderer>(sprite);
    renderer->setSortingLayerName(layer);
    renderer->sortingOrder = order;
    return renderer;
}

engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                          engine::Vector3 localPosition) {
    // The position is set after parenting and is relative to the parent, so the child moves along
    // with it.
    engine::GameObject* child = engine::GameObject::Create(name, parent.transform());
    child->transform()->setLocalPosition(localPosition);
    return child;
}

int Layer(const char* name) {
    return engine::LayerMask::NameToLayer(name);
}

engine::ParticleSystem* AddBurst(engine::GameObject& object, engine::Color color, float size,
                                 bool playOnAwake) {
    auto* particles = object.AddComponent<engine::ParticleSystem>();
    particles->playOnAwake = playOnAwake;
    // A single short puff: 60 particles a second for 0.1 s makes about 6, each flying up to 0.5
    // units in its 0.25 s of life.
    particles->looping = false;
    particles->duration = 0.1f;
    particles->startLifetime = 0.25f;
    particles->startSpeed = 2;
    particles->startSize = size;
    particles->startColor = color;
    particles->rateOverTime = 60;
    particles->setSortingLayerName("Effect");
    return particles;
}

engine::TrailRenderer* AddTrail(engine::GameObject& root, engine::Color color, float width) {
    auto* trail = root.AddComponent<engine::TrailRenderer>();
    trail->startColor = color;
    // The tail keeps the same colour at zero alpha, so the trail fades out without shifting in
    // hue.
    trail->endColor = color.WithAlpha(0);
    trail->startWidth = width;
    trail->setSortingLayerName("PlayerBullet");
    return trail;
}

engine::LineRenderer* AddLine(engine::GameObject& object, engine::Color color, float width,
                              const char* layer) {
    auto* line = object.AddComponent<engine::LineRenderer>();
    line->setColor(color);
    line->setWidth(width);
    line->setSortingLayerName(layer);
    // Makes room for both ends only; placing them is left to the caller.
    line->setPositionCount(2);
    return line;
}

void RegisterBurst(const std::string& name, engine::Color color, float size) {
    // Colour and size are captured by value, because the builder can run after this call has
    // returned. It asks for playOnAwake since nothing else in it starts the particles.
    engine::Templates::Register("Prefabs/Effects/" + name, [color, size](engine::GameObject& root) {
        AddBurst(root, color, size, true);
    });
}

void RegisterDot(const std::string& name, const std::string& sprite) {
    // The sprite name is copied into the builder for the same reason: the reference may not
    // outlive this call.
    engine::Templates::Register("Prefabs/Effects/" + name,
                                [sprite](engine::GameObject& root) { AddSprite(root, sprite, "Effect"); });
}

} // namespace ShipTemplateParts
