/*
 * Builds the widget trees of the rating and bind popups in code and wires their buttons. Panel,
 * CloseButton and KeyButton make the shared pieces, and the two Build functions put them together
 * on a given root. RatingController finds its parts by child position, so the order in which
 * BuildRating creates nodes matters.
 */
#include "online/platform/ServiceTemplates.h"

#include "core/LocalizedText.h"
#include "core/ui/UIBuilder.h"
#include "core/ui/UIFader.h"
#include "online/cloudsave/PopupConfirmSaveFb.h"
#include "online/platform/RatingController.h"
#include "shell/LayerManager.h"

#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

using namespace engine;
using UIBuilder::kBottom;
using UIBuilder::kCenter;
using UIBuilder::kTop;
using UIBuilder::RegisterUI;

namespace {
constexpr float kStarSize = 90;
// Distance from one star's start to the next; with 90 wide stars it leaves 15 between neighbours.
constexpr float kStarGap = 105;

// The click removes the layer by its type through the LayerManager, so the handler holds no
// pointer to the popup and does nothing when there is no manager.
template <typename Layer> Button* CloseButton(Transform* parent, Vector2 position) {
    RectTransform* rect = UIBuilder::Node("btnClose", parent, kBottom, position, {260, 90});
    Button* close = UIBuilder::AddButton(rect, "button_secondary", "");
    UIBuilder::LocalizedLabel("Label", rect, kCenter, {0, 0}, {250, 80}, 34, "btn_close");
    close->onClick.AddListener([] {
        if (LayerManager* manager = LayerManager::instance())
            manager->RemoveLayer<Layer>();
    });
    return close;
}

RectTransform* Panel(const char* name, RectTransform* root, Vector2 size, const char* titleKey) {
    RectTransform* panel = UIBuilder::Node(name, root, kCenter, {0, 0}, size);
    UIBuilder::AddImage(panel, "popup_panel");
    // The title is 40 narrower than the panel, which leaves 20 on each side when centred.
    UIBuilder::LocalizedLabel("Title", panel, kTop, {0, -20}, {size.x - 40, 80}, 44, titleKey)->fontStyle =
        FontStyle::Bold;
    return panel;
}

void BuildRating(GameObject& root) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    UIBuilder::AddImage(rect, "popup_dimmer");
    auto* rating = root.AddComponent<RatingController>();

    RectTransform* ratePanel = Panel("RatePanel", rect, {620, 460}, "txt_rate_title");
    UIBuilder::LocalizedLabel("Message", ratePanel, kCenter, {0, 60}, {560, 90}, 30, "txt_rate_message");
    RectTransform* stars = UIBuilder::Node("Stars", ratePanel, kCenter, {0, -50}, {5 * kStarGap, kStarSize});
    rating->listSelectRate = stars;
    Ref<RatingController> ref = rating;
    for (int n = 1; n <= 5; ++n) {
        // Places the star's left edge so that it sits in the middle of its 105 wide slot: star 1
        // starts at 7.5 and star 5 at 427.5, ending at 517.5 of the row's 525.
        RectTransform* star =
            UIBuilder::Node("Star" + std::to_string(n), stars, {0, 0.5f},
                            {kStarGap * (n - 0.5f) - kStarSize / 2, 0}, {kStarSize, kStarSize});
        Button* button = UIBuilder::AddButton(star, "rate_star_off", "");
        // LightStars toggles the star's first child, so no other child may be added before this
        // image. It takes no raycasts, which leaves the clicks to the button beneath it.
        UIBuilder::AddImage(UIBuilder::Stretch("Lit", star), "rate_star_on")->raycastTarget = false;
        // The star number is captured by value, so each button keeps its own; the Ref is tested
        // because the controller may be gone at the click.
        button->onClick.AddListener([ref, n] {
            if (ref)
                ref->ChoiceRate(n);
        });
    }
    CloseButton<RatingController>(ratePanel, {0, 30});

    // Must be created after RatePanel: RatingController treats the root's child 0 as the rating
    // panel and child 1 as this one.
    RectTransform* thanks = Panel("ThankPanel", rect, {620, 360}, "txt_rate_thanks");
    thanks->gameObject()->AddComponent<CanvasGroup>();
    // ShowPopupThank looks for this fader on the panel and relies on it to bring the panel in;
    // without it the rating panel would just disappear.
    thanks->gameObject()->AddComponent<UIFader>();
    CloseButton<RatingController>(thanks, {0, 30});
}

// Leaves the click to the caller, who adds a listener to the returned button.
Button* KeyButton(const char* name, Transform* parent, Vector2 position, const char* sprite,
                  const char* key) {
    RectTransform* rect = UIBuilder::Node(name, parent, kBottom, position, {260, 90});
    Button* button = UIBuilder::AddButton(rect, sprite, "");
    UIBuilder::LocalizedLabel("Label", rect, kCenter, {0, 0}, {250, 80}, 34, key);
    return button;
}

} // namespace

void BuildPopupConfirmSaveFb(GameObject& root) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    UIBuilder::AddImage(rect, "popup_dimmer");
    auto* popup = root.AddComponent<PopupConfirmSaveFb>();
    RectTransform* panel = Panel("Panel", rect, {620, 460}, "txt_cloud_save");
    UIBuilder::LocalizedLabel("Message", panel, kCenter, {0, 40}, {560, 160}, 30, "txt_bind_message");
    Ref<PopupConfirmSaveFb> ref = popup;
    // The two buttons are 260 wide and their positions 300 apart, so 40 stays free between them.
    KeyButton("btnBind", panel, {-150, 40}, "button_primary", "btn_bind")->onClick.AddListener([ref] {
        if (ref)
            ref->BindButton();
    });
    // Closing goes through the popup's own CloseButton method, not through the layer removal that
    // the rating popup's buttons use.
    KeyButton("btnClose", panel, {150, 40}, "button_secondary", "btn_close")->onClick.AddListener([ref] {
        if (ref)
            ref->CloseButton();
    });
}

void RegisterServiceTemplates() {
    RegisterUI(RatingController::kTemplate, BuildRating);
}
