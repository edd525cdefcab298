/*
 * Builds the cross-promotion's user interface in code: the floating icon and its canvas, the popup
 * manager, three popups and the row of the more-games list. RegisterPluginTemplates ties each
 * builder to a template path, and a builder receives an empty root, adds the components and child
 * nodes, and stores references to them in the controlling component. The popups share a panel, an
 * animator and a close button through PopupLayout. Button handlers hold a Ref and test it before
 * use, so a press does nothing once its target is gone.
 */
#include "online/plugin/PluginTemplates.h"

#include "online/plugin/CrossAdsItem.h"
#include "online/plugin/CrossAdsManager.h"
#include "online/plugin/FloatAdManager.h"
#include "online/plugin/InterstitialAds.h"
#include "online/plugin/MoreAdsControllerPopup.h"
#include "online/plugin/PopupManagerQov.h"
#include "online/plugin/VideoAds.h"

#include "core/ui/UIBuilder.h"

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"

#include <memory>

using namespace engine;
using UIBuilder::kBottom;
using UIBuilder::kCenter;
using UIBuilder::kTop;
using UIBuilder::RegisterUI;

namespace QOVPlugins {

namespace {
// Above the game's screens and its own message box.
constexpr int kFloatCanvasSorting = 950;
// Higher than kFloatCanvasSorting, so an open popup covers the floating icon.
constexpr int kPopupCanvasSorting = 960;
constexpr const char* kShowClip = "PopupShow";
constexpr const char* kHideClip = "PopupHide";
constexpr float kShowSeconds = 0.25f;
constexpr float kHideSeconds = 0.2f;
// Used both to register the row and to tell the more-games popup what to create, so the two cannot
// drift apart.
constexpr const char* kRowTemplate = "QOV/CrossAdsItem";
const Color kShade{0, 0, 0, 0.6f};

// Built on the first call and then shared by all the popups, which is why it is handed out as
// const. Each state bears the name of its clip, and UseClips gives the popups those same names.
std::shared_ptr<const AnimatorController> PopupAnimations() {
    static const auto controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->clips[kShowClip] = AnimationClip{kShowClip, kShowSeconds, false, {}};
        c->clips[kHideClip] = AnimationClip{kHideClip, kHideSeconds, false, {}};
        c->states = {{kShowClip, kShowClip, 1}, {kHideClip, kHideClip, 1}};
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return controller;
}

} // namespace

namespace PopupLayout {

Text* Label(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
            int fontSize) {
    return UIBuilder::TextNode(name, parent, anchor, position, size, fontSize);
}

// The root is stretched and carries the animator, while the visible panel of the given size is a
// centred child. Callers place their content in the returned panel, not in the root.
RectTransform* Panel(GameObject& root, Vector2 size) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    root.AddComponent<Animator>(PopupAnimations());
    RectTransform* panel = UIBuilder::Node("Panel", rect, kCenter, {0, 0}, size);
    UIBuilder::AddImage(panel, "qov_popup_panel");
    return panel;
}

// These names must match states of PopupAnimations, the controller that Panel puts on the root.
void UseClips(BasePopup& popup) {
    popup.showAnimationClip = kShowClip;
    popup.hideAnimationClip = kHideClip;
}

// Anchored to the parent's upper right corner and moved 40 units inwards both ways. The button is
// returned so that a popup can add a listener of its own.
Button* CloseButton(Transform* parent, BasePopup* popup) {
    RectTransform* rect = UIBuilder::Node("btnClose", parent, {1, 1}, {-40, -40}, {64, 64});
    Button* close = UIBuilder::AddButton(rect, "qov_close", "");
    Ref<BasePopup> ref = popup;
    close->onClick.AddListener([ref] {
        if (ref)
            ref->OnCloseClick();
    });
    return close;
}

} // namespace PopupLayout

namespace {
using PopupLayout::CloseButton;
using PopupLayout::Label;

// The popup's panel, its animator and clips.
template <typename Popup> Popup* PopupRoot(GameObject& root, Vector2 size, RectTransform*& panel) {
    // The panel comes first, so the animator is already on the root when the popup component is
    // added.
    panel = PopupLayout::Panel(root, size);
    auto* popup = root.AddComponent<Popup>();
    PopupLayout::UseClips(*popup);
    return popup;
}

void BuildCanvas(GameObject& root) {
    auto* canvas = root.AddComponent<Canvas>();
    canvas->setSortingLayerName("UI");
    canvas->sortingOrder = kFloatCanvasSorting;
}

// The button is a child of the root that holds FloatAdManager, so hiding the button leaves the
// manager active and its FixedUpdate able to show it again.
void BuildFloatAds(GameObject& root) {
    RectTransform* rect = UIBuilder::StretchedRoot(root);
    auto* icon = root.AddComponent<FloatAdManager>();
    // The same place and size as kPos and kIconSize in CrossAdsManager.
    RectTransform* button = UIBuilder::Node("FloatAdButton", rect, {0, 0}, {110, 110}, {120, 120});
    // With a centred pivot the position names the button's middle: at 110 with a size of 120 it
    // spans 50 to 170 from the lower left corner on both axes.
    button->setPivot({0.5f, 0.5f});
    UIBuilder::AddImage(button, "qov_float_frame");
    Button* press = button->gameObject()->AddComponent<Button>();
    Ref<FloatAdManager> ref = icon;
    press->onClick.AddListener([ref] {
        if (ref)
            ref->OnClickFloatAds();
    });
    icon->adsIcon = UIBuilder::AddImage(UIBuilder::Node("AdsIcon", button, kCenter, {0, 6}, {100, 100}),
                                        "qov_float_icon");
    // The picture lies over the frame, so it must not take the presses meant for the button.
    icon->adsIcon->raycastTarget = false;
    icon->floatAdTitle = Label("Title", button, kBottom, {0, -16}, {160, 28}, 20);
    icon->floatAdButton = button->gameObject();
    icon->floatAdRectTransform = button;
    // Hidden until FloatAdManager has an image to show.
    button->gameObject()->SetActive(false);
}

// The shade and the popups share one parent node on a canvas of their own. The manager gets
// references to the canvas, the shade and that parent, together with the table of popups it can
// create.
void BuildPopupManager(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root);
    auto* canvas = root.AddComponent<Canvas>();
    canvas->setSortingLayerName("UI");
    canvas->sortingOrder = kPopupCanvasSorting;
    RectTransform* parent = UIBuilder::Stretch("Popups", rect);
    RectTransform* shade = UIBuilder::Stretch("Transparent", parent);
    UIBuilder::AddImage(shade, "white", kShade);
    // Starts inactive, or the game would be darkened with no popup open.
    shade->gameObject()->SetActive(false);
    auto* manager = root.AddComponent<PopupManagerQov>();
    manager->canvas = canvas;
    manager->transparent = shade->gameObject();
    manager->parent = parent;
    // Each path here must also be registered in RegisterPluginTemplates; a new popup needs an
    // entry in both places.
    manager->popupTemplates = {
        PopupManagerQov::Entry<InterstitialAds>(InterstitialAds::kTemplate),
        PopupManagerQov::Entry<VideoAds>(VideoAds::kTemplate),
        PopupManagerQov::Entry<MoreAdsControllerPopup>(MoreAdsControllerPopup::kTemplate)};
}

void BuildInterstitial(GameObject& root) {
    RectTransform* panel = nullptr;
    auto* popup = PopupRoot<InterstitialAds>(root, {640, 1000}, panel);
    popup->banner =
        UIBuilder::AddImage(UIBuilder::Node("Banner", panel, kTop, {0, -40}, {600, 500}), "qov_banner");
    popup->icon =
        UIBuilder::AddImage(UIBuilder::Node("Icon", panel, kTop, {-220, -600}, {140, 140}), "qov_app_icon");
    popup->title = Label("Title", panel, kTop, {60, -570}, {420, 60}, 40);
    popup->title->fontStyle = FontStyle::Bold;
    popup->rate = Label("Rate", panel, kTop, {60, -630}, {420, 40}, 28);
    popup->desc = Label("Description", panel, kTop, {0, -760}, {580, 120}, 28);
    RectTransform* install = UIBuilder::Node("btnInstall", panel, kBottom, {0, 50}, {320, 90});
    Button* ad = UIBuilder::AddButton(install, "qov_install", "INSTALL");
    Ref<InterstitialAds> ref = popup;
    ad->onClick.AddListener([ref] {
        if (ref)
            ref->OnClickAd();
    });
    // This listener is added to the one CloseButton has already attached, so a press reaches both
    // OnCloseClick and OnClickCloseWithCallback.
    CloseButton(panel, popup)->onClick.AddListener([ref] {
        if (ref)
            ref->OnClickCloseWithCallback();
    });
}

// Follows the interstitial's layout with a lower picture, 340 units against 500, so the icon and
// texts sit 140 higher.
void BuildVideo(GameObject& root) {
    RectTransform* panel = nullptr;
    auto* popup = PopupRoot<VideoAds>(root, {640, 1000}, panel);
    popup->image =
        UIBuilder::AddImage(UIBuilder::Node("Video", panel, kTop, {0, -40}, {600, 340}), "qov_video");
    popup->icon =
        UIBuilder::AddImage(UIBuilder::Node("Icon", panel, kTop, {-220, -460}, {140, 140}), "qov_app_icon");
    popup->title = Label("Title", panel, kTop, {60, -430}, {420, 60}, 40);
    popup->rate = Label("Rate", panel, kTop, {60, -490}, {420, 40}, 28);
    popup->desc = Label("Description", panel, kTop, {0, -620}, {580, 120}, 28);
    RectTransform* install = UIBuilder::Node("btnInstall", panel, kBottom, {0, 50}, {320, 90});
    Ref<VideoAds> ref = popup;
    UIBuilder::AddButton(install, "qov_install", "INSTALL")->onClick.AddListener([ref] {
        if (ref)
            ref->OnClickAd();
    });
    // The listener from CloseButton is enough here; the video popup adds none of its own.
    CloseButton(panel, popup);
}

void BuildMoreGames(GameObject& root) {
    RectTransform* panel = nullptr;
    auto* popup = PopupRoot<MoreAdsControllerPopup>(root, {640, 1000}, panel);
    Text* title = Label("Title", panel, kTop, {0, -30}, {560, 70}, 44);
    title->setText("MORE GAMES");
    title->fontStyle = FontStyle::Bold;
    // As wide as a row from BuildRow. Six rows of 130 with five gaps of 12 fill the height of 840
    // exactly.
    RectTransform* content = UIBuilder::Node("Content", panel, kTop, {0, -120}, {600, 840});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->spacing = 12;
    layout->childAlignment = TextAnchor::UpperCenter;
    // MoreAdsControllerPopup::ShowAdList puts its rows under this node, where the layout group
    // stacks them.
    popup->scrollViewContent = content;
    popup->adItemTemplate = kRowTemplate;
    CloseButton(panel, popup);
}

// The whole row is one button, so a press on the icon or on either text counts as a press on the
// advert.
void BuildRow(GameObject& root) {
    RectTransform* rect = UIBuilder::RootRect(root);
    rect->setSizeDelta({600, 130});
    auto* row = root.AddComponent<CrossAdsItem>();
    UIBuilder::AddImage(rect, "qov_row");
    row->rectTrans = rect;
    row->icon =
        UIBuilder::AddImage(UIBuilder::Node("Icon", rect, {0, 0.5f}, {20, 0}, {100, 100}), "qov_app_icon");
    // With the pivot on the left edge, x is where a view begins: the icon covers 20 to 120, the
    // title starts at 140 and ends at 560, and the description ends at 580, inside the row's 600.
    row->icon->rectTransform()->setPivot({0, 0.5f});
    row->title = Label("Title", rect, {0, 0.5f}, {140, 22}, {420, 44}, 32);
    row->title->rectTransform()->setPivot({0, 0.5f});
    row->title->alignment = TextAnchor::MiddleLeft;
    row->description = Label("Description", rect, {0, 0.5f}, {140, -26}, {440, 40}, 22);
    row->description->rectTransform()->setPivot({0, 0.5f});
    row->description->alignment = TextAnchor::MiddleLeft;
    Button* press = root.AddComponent<Button>();
    Ref<CrossAdsItem> ref = row;
    press->onClick.AddListener([ref] {
        if (ref)
            ref->OnButtonClick();
    });
}
} // namespace

// Must run before any of these templates is created by its path.
void RegisterPluginTemplates() {
    RegisterUI(CrossAdsManager::kCanvasTemplate, BuildCanvas);
    RegisterUI(FloatAdManager::kTemplate, BuildFloatAds);
    RegisterUI(PopupManagerQov::kTemplate, BuildPopupManager);
    RegisterUI(InterstitialAds::kTemplate, BuildInterstitial);
    RegisterUI(VideoAds::kTemplate, BuildVideo);
    RegisterUI(MoreAdsControllerPopup::kTemplate, BuildMoreGames);
    RegisterUI(kRowTemplate, BuildRow);
}

} // namespace QOVPlugins
