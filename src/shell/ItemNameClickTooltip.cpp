/*
 * Connects a press on an item icon to a tooltip that is created on the first press and reused
 * afterwards. Each press places it, fills in the item's text and sets up its ways of hiding again.
 */
#include "shell/ItemNameClickTooltip.h"

#include "core/Static.h"
#include "core/UILocalization.h"
#include "core/ui/UIButtonPressedTooltip.h"
#include "shell/Tooltip.h"

#include "engine/gui/Text.h"
#include "engine/io/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

using namespace engine;

void ItemNameClickTooltip::Start() {
    if (auto* press = GetComponent<UIButtonPressedTooltip>())
        press->SetButtonPressedCallBack([this](GameObject* pressed, int id) { AddTooltip(pressed, id); }, 0);
}

void ItemNameClickTooltip::AddTooltip(GameObject*, int) {
    if (!parentTooltip)
        return;
    // The reference is empty before the first press and again if the tooltip was destroyed, and
    // then a new one is made.
    if (!toolTip) {
        const Template* source = Templates::Load(tooltipTemplate);
        if (!source) {
            Log::Warning("tooltip template {} is not registered", tooltipTemplate);
            return;
        }
        toolTip = Instantiate(*source, parentTooltip.get())->GetComponent<Tooltip>();
        if (!toolTip)
            return;
    }
    toolTip->SetHideSelf();
    Vector3 at = parentTooltip->position() + Vector3{0, -0.5f, 0};
    toolTip->Show({at.x, at.y, 0});
    if (Text* text = toolTip->TextContent())
        text->setText(
            UILocalization::Instance()->GetLocalizedValue(Static::GetTooltipTextby(itemName), text));
    toolTip->SetHideTouchOut();
    // Must come after Show, since SetDelayHide ignores an inactive tooltip. Another press restarts
    // the 1.5 seconds.
    toolTip->SetDelayHide(kHideAfterSeconds);
}
