/*
 * Writes the text before showing, and always shows as an overlay.
 */
#include "devtools/ExamplePopup.h"

#include "engine/gui/Text.h"

void ExamplePopup::Show(const std::string& text) {
    if (content)
        content->setText(text);
    BasePopup::Show({}, true, {});
}
