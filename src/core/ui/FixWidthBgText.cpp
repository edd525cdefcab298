/*
 * Sets the background's width to the text's preferred width plus both side borders: 200 with
 * borders of 10 and 15 gives 225.
 */
#include "core/ui/FixWidthBgText.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

using namespace engine;

void FixWidthBgText::UpdateWidthBG() {
    auto* text = GetComponent<Text>();
    if (!bg || !text)
        return;
    if (auto* rect = dynamic_cast<RectTransform*>(bg->transform()))
        rect->SetSizeWithCurrentAnchors(0, text->preferredWidth() + static_cast<float>(borderL + borderR));
}
