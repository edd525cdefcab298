#pragma once

// How a layer is shown against the tab bar.
enum class LAYER_TYPE {
    OVERLAY_NAVIGATOR = 0, // full screen; keeps its own place, in front of the tab bar when newest
    BELOW_NAVIGATOR = 1,   // full screen; the tab bar is drawn in front of it
    POPUP = 2,             // above everything; the stack is left alone
};
