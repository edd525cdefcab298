/*
 * Looks up UI objects by name and has the host tap the middle of their screen rectangles. CentreOf
 * accepts whatever object Find returns, so a caption can answer for a button of the same name;
 * ButtonNamed walks all objects and passes over namesakes that carry no Button.
 */
#include "support/TapByName.h"

#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/testing/TestHost.h"

#include <string>

namespace testsupport {

bool CentreOf(std::string_view name, engine::Vector2& centre) {
    engine::GameObject* object = engine::GameObject::Find(std::string(name));
    auto* rect = object ? dynamic_cast<engine::RectTransform*>(object->transform()) : nullptr;
    // Covers both a missing object and one without a RectTransform; centre is then left as it was.
    if (!rect)
        return false;
    engine::Rect area = rect->screenRect();
    centre = area.center();
    return true;
}

bool TapByName(engine::testing::TestHost& host, std::string_view name) {
    engine::Vector2 centre;
    if (!CentreOf(name, centre))
        return false;
    host.Tap(centre);
    return true;
}

engine::Button* ButtonNamed(std::string_view name) {
    // With several matching buttons the first in the list wins.
    for (engine::GameObject* object : engine::GameObject::All())
        if (object && object->name() == name && object->activeInHierarchy())
            if (auto* button = object->GetComponent<engine::Button>())
                return button;
    return nullptr;
}

bool TapButton(engine::testing::TestHost& host, std::string_view name) {
    engine::Button* button = ButtonNamed(name);
    if (!button)
        return false;
    // Relies on the button's object having a RectTransform.
    host.Tap(dynamic_cast<engine::RectTransform*>(button->transform())->screenRect().center());
    return true;
}

} // namespace testsupport
