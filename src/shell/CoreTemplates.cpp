/*
 * Builds the shared UI objects in code and registers each builder under a template name. A builder
 * receives an empty root, gives it a rect of fixed or stretched size, adds the behaviour
 * components and hands them the child images and texts they work on. The names are lookup keys:
 * ItemNameClickTooltip, for one, loads "UI/Tooltip/Tooltip" by that exact string, so both sides
 * must change together.
 */
#include "shell/CoreTemplates.h"

#include "core/ui/CreateLoading.h"
#include "core/ui/CreateToastMessage.h"
#include "core/ui/LoadingInGameController.h"
#include "core/ui/ToastMessageController.h"
#include "core/ui/TouchEffect.h"
#include "core/ui/UIBuilder.h"
#include "core/ui/UIFaderPopup.h"
#include "shell/ButtonPressed.h"
#include "shell/Tooltip.h"

#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

using namespace engine;
using UIBuilder::RegisterUI;

namespace {
void BuildTouchEffect(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root, {90, 90});
    auto* ring = UIBuilder::AddImage(rect, "touch_ring");
    // The ring is decoration and must not take the touch from the control beneath it.
    ring->raycastTarget = false;
    // Fully transparent at first, so an idle instance shows nothing.
    ring->setAlpha(0);
    root.AddComponent<TouchEffect>();
}

void BuildToast(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root, {720, 200});
    rect->setAnchoredPosition({0, -360});
    // Set on the group, this covers the background image too, so a toast lets touches through to
    // the screen below.
    root.AddComponent<CanvasGroup>()->blocksRaycasts = false;
    root.AddComponent<UIFaderPopup>();
    auto* controller = root.AddComponent<ToastMessageController>();
    RectTransform* bg = UIBuilder::Node("Background", rect, UIBuilder::kCenter, {0, 0}, {400, 120});
    controller->bg = UIBuilder::AddImage(bg, "toast_bg");
    // A long message wraps inside the screen instead of running off both edges.
    controller->content = UIBuilder::AddText(UIBuilder::Node("Content", rect, UIBuilder::kCenter, {0, 0},
                                                             {ToastMessageController::kTextWidth, 200}),
                                             "", 30);
    controller->content->raycastTarget = false;
}

void BuildTooltip(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root, {420.3f, 164.9f});
    UIBuilder::AddImage(rect, "tooltip_bg");
    // Releasing a touch on the panel hides it, when its owner asks for that.
    root.AddComponent<ButtonPressed>();
    auto* tooltip = root.AddComponent<Tooltip>();
    // The text area leaves a margin inside the panel: (420.3 - 400) / 2 is about 10 units at each
    // side, and (164.9 - 143.4) / 2 about 11 above and below.
    tooltip->lbContent = UIBuilder::AddText(
        UIBuilder::Node("Content", rect, UIBuilder::kCenter, {0, 0}, {400, 143.4f}), "", 26);
    tooltip->lbContent->raycastTarget = false;
    // Has to follow the lbContent assignment, because SetToolTipType returns before setting line
    // spacing and alignment when there is no text.
    tooltip->SetToolTipType(TOOLTIP_TYPE::NORMAL);
    // Starts hidden; Tooltip::Show activates it.
    root.SetActive(false);
}

void BuildNetworkOverlay(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root);
    rect->StretchToParent();
    root.AddComponent<CanvasGroup>();
    root.AddComponent<UIFaderPopup>();
    root.AddComponent<LoadingInGameController>();
    // The dimmer catches every press, so nothing behind it can be used while the request runs.
    UIBuilder::AddImage(rect, "white", Color{0, 0, 0, 0.6f});
    RectTransform* spinner = UIBuilder::Node("Spinner", rect, UIBuilder::kCenter, {0, 0}, {96, 96});
    // The dimmer behind the spinner already takes the press.
    UIBuilder::AddImage(spinner, "loading_spinner")->raycastTarget = false;
}

// Templates of UI objects get a rect transform as their root.
} // namespace

void RegisterCoreTemplates() {
    RegisterUI("UI/TouchScreen", BuildTouchEffect);
    RegisterUI(CreateToastMessage::kTemplate, BuildToast);
    RegisterUI(CreateLoading::kTemplate, BuildNetworkOverlay);
    RegisterUI("UI/Tooltip/Tooltip", BuildTooltip);
}
