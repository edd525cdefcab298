/*
 * Fills in the text before the tooltip shows, then arms its ways of hiding; a null tooltip is
 * ignored.
 */
#include "ui/widgets/TimedTooltip.h"

#include "shell/Tooltip.h"

using namespace engine;

void TimedTooltip::Show(Tooltip* tooltip, Vector3 position, const std::string* text) {
    if (!tooltip)
        return;
    if (text)
        tooltip->SetContent(*text);
    tooltip->Show({position.x, position.y, 0});
    tooltip->SetHideSelf();
    tooltip->SetHideTouchOut();
    tooltip->SetDelayHide(kSeconds);
}
