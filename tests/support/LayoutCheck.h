#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Reads the screen as the player sees it, from the UI toolkit's rectangles of what the canvases draw
// now, and lists what does not read, one line per fault:
// - two texts drawn over each other;
// - a text leaving the panel it is written on (the nearest box among its parents under the middle of
//   its rectangle) or the screen, or partly covered by a picture drawn over it;
// - a button without a picture from the sprite catalogue, or a picture the catalogue does not know.
// Whatever a later, mostly opaque picture covers whole (a screen under a popup's dimmer) is hidden
// and not read.
std::vector<std::string> LayoutFaults();

} // namespace testsupport
