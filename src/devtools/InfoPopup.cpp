/*
 * Fills whichever of the two texts is set, then shows the popup with the caller's overlay choice.
 */
#include "devtools/InfoPopup.h"

#include "engine/gui/Text.h"

void InfoPopup::Show(const std::string& titleText, const std::string& messageText, bool overlay) {
    if (title)
        title->setText(titleText);
    if (message)
        message->setText(messageText);
    BasePopup::Show({}, overlay, {});
}
