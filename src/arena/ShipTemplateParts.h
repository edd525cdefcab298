#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <string>

namespace engine {
class GameObject;
class LineRenderer;
class ParticleSystem;
class SpriteRenderer;
class TrailRenderer;
} // namespace engine

// The pieces every ship template is built from: sprites, children, effects drawn as dots (a short
// burst of particles, or a sprite), and trails.
namespace ShipTemplateParts {

engine::SpriteRenderer* AddSprite(engine::GameObject& object, const std::string& sprite, const char* layer,
                                  int order = 0);
engine::GameObject* Child(engine::GameObject& parent, const std::string& name,
                          engine::Vector3 localPosition = {});
int Layer(const char* name);
engine::ParticleSystem* AddBurst(engine::GameObject& object, engine::Color color, float size,
                                 bool playOnAwake);
engine::TrailRenderer* AddTrail(engine::GameObject& root, engine::Color color, float width);
// A two-point line (a beam or a warning) drawn on that sorting layer.
engine::LineRenderer* AddLine(engine::GameObject& object, engine::Color color, float width,
                              const char* layer);
// "Prefabs/Effects/" + name as a burst, or as a sprite.
void RegisterBurst(const std::string& name, engine::Color color, float size);
void RegisterDot(const std::string& name, const std::string& sprite);

} // namespace ShipTemplateParts
