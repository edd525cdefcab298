#pragma once

#include <string>
#include <vector>

namespace testsupport {

// Reads the screen as the player sees it, from the UI toolkit's rectangles of what the canvases draw
// now, and lists what does not read, one line per fault:
// - two texts drawn over each other, or side by side with no gap to tell them apart;
// - a text leaving the panel it is written on (the nearest box among its parents under the middle of
//   its rectangle) or the screen, or partly covered by a picture drawn over it, or lying partly on a
//   small picture drawn under it (a switch's knob through its label);
// - a button without a picture from the sprite catalogue, or a picture the catalogue does not know;
// - a row of a scrolling list that lies beyond the list's content, where no scrolling brings it.
// Whatever a later, mostly opaque picture covers whole (a screen under a popup's dimmer) is hidden
// and not read, unless that picture covers only part of the text's panel: then the text has slid
// under another panel (a row under the tab bar).
std::vector<std::string> LayoutFaults();

// What the player sees now, read the same way: "text " or "picture " and the object's place in the
// tree, for every text and picture on screen that nothing hides, back to front.
std::vector<std::string> VisibleGraphics();

} // namespace testsupport
