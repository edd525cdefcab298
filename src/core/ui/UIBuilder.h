#pragma once

#include "engine/gui/Text.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;
} // namespace engine

// Builds the game's UI objects in code, in the 720x1280 reference units: the scenes and templates
// use it instead of editor-made layouts.
namespace UIBuilder {

// Registers a UI template: its root is a rect transform, which `build` fills in.
void RegisterUI(const std::string& path, std::function<void(engine::GameObject&)> build);
// A UI template's root rect transform, as is, sized, or stretched over its parent.
engine::RectTransform* RootRect(engine::GameObject& root);
engine::RectTransform* RootRect(engine::GameObject& root, engine::Vector2 size);
engine::RectTransform* StretchedRoot(engine::GameObject& root);
// The screen's UI root "UICanvas" (or another name) with its canvas.
engine::RectTransform* Canvas(const std::string& name, int sortingOrder = 0);
// A rectangle anchored at one point of its parent (anchor and pivot the same point).
engine::RectTransform* Node(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                            engine::Vector2 position, engine::Vector2 size);
// A rectangle covering its parent.
engine::RectTransform* Stretch(const std::string& name, engine::Transform* parent);
engine::Image* AddImage(engine::RectTransform* rect, const std::string& sprite,
                        engine::Color color = engine::Color::white());
engine::Text* AddText(engine::RectTransform* rect, const std::string& text, int fontSize,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                      engine::Color color = engine::Color::white());
// A text on the rectangle that does not catch presses.
engine::Text* PlainText(engine::RectTransform* rect, const std::string& text, int fontSize,
                        engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                        engine::Color color = engine::Color::white());
// A text at one point of its parent (as Node places it) that does not catch presses; empty until written.
engine::Text* TextNode(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                       engine::Vector2 position, engine::Vector2 size, int fontSize,
                       engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                       engine::Color color = engine::Color::white());
// Makes a text show a language key and follow language changes.
engine::Text* Localize(engine::Text* text, const std::string& key);
// A centred TextNode that shows a language key and follows language changes.
engine::Text* LocalizedLabel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                             engine::Vector2 position, engine::Vector2 size, int fontSize,
                             const std::string& key);
// A label covering its parent that does not catch presses.
engine::Text* Label(engine::Transform* parent, const std::string& text, int fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Color color = engine::Color::white());
engine::Button* AddButton(engine::RectTransform* rect, const std::string& sprite, const std::string& caption,
                          int fontSize = 34);
// Gives a tab button its look: a screen shows its selected tab by making it not interactable, so
// that state is drawn in the picture's full colour and the tabs that can be chosen are dimmed.
void TabLook(engine::Button* tab);

inline constexpr engine::Vector2 kCenter{0.5f, 0.5f};
inline constexpr engine::Vector2 kTop{0.5f, 1};
inline constexpr engine::Vector2 kBottom{0.5f, 0};

} // namespace UIBuilder
