#pragma once

#include "engine/math/Vector.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
} // namespace engine

namespace QOVPlugins {

class BasePopup;

// The plug-in's object templates: the floating icon "FloadAdsManager", its canvas "Canvas", the popup
// manager "PopupManager" and the popups and rows it makes.
void RegisterPluginTemplates();

// The parts every popup template of the framework is made of.
namespace PopupLayout {
// The root stretched over the popup parent with the framework's animator, and a panel of that size.
engine::RectTransform* Panel(engine::GameObject& root, engine::Vector2 size);
// The show and hide clips of that animator.
void UseClips(BasePopup& popup);
engine::Button* CloseButton(engine::Transform* parent, BasePopup* popup);
engine::Text* Label(const char* name, engine::Transform* parent, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size, int fontSize);
} // namespace PopupLayout

} // namespace QOVPlugins
