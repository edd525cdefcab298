#pragma once

#include "engine/math/Vector.h"

#include <string_view>

namespace engine {
class Button;
}
namespace engine::testing {
class TestHost;
}

namespace testsupport {

// Where an active UI object is on screen: the centre of its rectangle, in screen pixels. False when
// no active object has that name (or it is no UI object).
bool CentreOf(std::string_view name, engine::Vector2& centre);
// Taps the centre of the active UI object with that name, as a finger or the mouse would; false when
// there is no such object.
bool TapByName(engine::testing::TestHost& host, std::string_view name);
// The active button with that name: a caption is named after its key, which is often its button's name.
engine::Button* ButtonNamed(std::string_view name);
// Taps the centre of that button; false when there is none.
bool TapButton(engine::testing::TestHost& host, std::string_view name);

} // namespace testsupport
