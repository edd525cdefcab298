#include "online/OnlineTemplates.h"

#include "core/LocalizedText.h"
#include "core/UIBuilder.h"
#include "core/UIFader.h"
#include "online/PopupManager.h"

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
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

namespace {
// The dialog draws above every screen and popup of any scene.
constexpr int kPopupManagerSorting = 900;
const Color kPanelText = Color::white();
const Color kDim{0, 0, 0, 0.7f};

RectTransform* Root(GameObject& root) {
    return dynamic_cast<RectTransform*>(root.transform());
}

Text* TextNode(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
               int fontSize, TextAnchor alignment = TextAnchor::MiddleCenter) {
    Text* text =
        UIBuilder::AddText(UIBuilder::Node(name, parent, anchor, position, size), "", fontSize, alignment);
    text->raycastTarget = false;
    return text;
}

// A text that shows a language key and follows language changes.
Text* LocalizedLabel(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                     int fontSize, const char* key) {
    Text* text = TextNode(name, parent, anchor, position, size, fontSize);
    text->gameObject()->AddComponent<Localization::LocalizedText>()->key = key;
    return text;
}

Button* ButtonNode(const char* name, Transform* parent, Vector2 anchor, Vector2 position, Vector2 size,
                   const char* sprite, Text** label) {
    RectTransform* rect = UIBuilder::Node(name, parent, anchor, position, size);
    Button* button = UIBuilder::AddButton(rect, sprite, "");
    *label = UIBuilder::Label(rect, "", 34);
    (*label)->fontStyle = FontStyle::Bold;
    return button;
}

// One side of the comparison dialog: the five figures, each beside its icon, and the last-sync date.
void SaveCard(Transform* parent, const char* name, float x, const char* title, Ref<GameObject>& chosen) {
    RectTransform* card = UIBuilder::Node(name, parent, kCenter, {x, -40}, {300, 520});
    UIBuilder::AddButton(card, "save_card", "");
    RectTransform* glow = UIBuilder::Stretch("Chosen", card);
    UIBuilder::AddImage(glow, "save_card_chosen")->raycastTarget = false;
    glow->gameObject()->SetActive(false);
    chosen = glow->gameObject();
    LocalizedLabel("Title", card, kTop, {0, -20}, {280, 60}, 32, title)->fontStyle = FontStyle::Bold;
    const std::pair<const char*, const char*> rows[] = {{"txt_maxcampaignlevel", "icon_level"},
                                                        {"txt_shipunlocked", "icon_ship"},
                                                        {"txt_upgradelevel", "icon_upgrade"},
                                                        {"txt_gold", "icon_gold"},
                                                        {"txt_crystal", "icon_crystal"}};
    float y = -110;
    for (auto [textName, icon] : rows) {
        RectTransform* iconRect = UIBuilder::Node(icon, card, kTop, {-90, y}, {56, 56});
        UIBuilder::AddImage(iconRect, icon)->raycastTarget = false;
        TextNode(textName, card, kTop, {40, y}, {170, 56}, 34, TextAnchor::MiddleLeft);
        y -= 70;
    }
    TextNode("lbl_lastsync", card, kBottom, {0, 30}, {290, 40}, 22);
}

void BuildPopupManager(GameObject& root) {
    auto* canvas = root.AddComponent<Canvas>();
    canvas->setSortingLayerName("UI");
    canvas->sortingOrder = kPopupManagerSorting;
    RectTransform* rect = Root(root);
    auto* manager = root.AddComponent<PopupManager>();

    RectTransform* panel = UIBuilder::Stretch("Panel", rect);
    panel->gameObject()->AddComponent<CanvasGroup>();
    panel->gameObject()->AddComponent<UIFader>();
    UIBuilder::AddImage(panel, "white", kDim);
    manager->panel = panel->gameObject();

    RectTransform* normal = UIBuilder::Stretch("NormalPopup", panel);
    manager->normalPopup = normal->gameObject();
    RectTransform* frame = UIBuilder::Node("Popup", normal, kCenter, {0, 0}, {620, PopupManager::minHeight});
    UIBuilder::AddImage(frame, "popup_panel");
    manager->popup = frame;
    manager->titleT = TextNode("Title", frame, kTop, {0, -18}, {580, 70}, 42);
    manager->titleT->fontStyle = FontStyle::Bold;
    manager->contentT = TextNode("Content", frame, kCenter, {0, 6}, {560, 100}, 30);
    Text* label = nullptr;
    manager->okButton = ButtonNode("BtnOk", frame, kBottom, {130, 24}, {230, 84}, "button_green", &label);
    manager->okT = label;
    manager->cancelButton =
        ButtonNode("BtnCancel", frame, kBottom, {-130, 24}, {230, 84}, "button_grey", &label);
    manager->cancelT = label;

    RectTransform* compare = UIBuilder::Node("SaveComparePopup", panel, kCenter, {0, 0}, {680, 820});
    UIBuilder::AddImage(compare, "popup_panel");
    manager->saveComparePopup = compare->gameObject();
    TextNode("Content", compare, kTop, {0, -30}, {620, 120}, 30);
    SaveCard(compare, "LocalSave", -165, "lb_save_local", manager->localChosen);
    SaveCard(compare, "ServerSave", 165, "lb_save_server", manager->serverChosen);
    panel->gameObject()->SetActive(false);
}

void RegisterUI(const char* path, void (*build)(GameObject&)) {
    Templates::Register(path, build, [] { return std::make_unique<RectTransform>(); });
}
} // namespace

void RegisterOnlineTemplates() {
    RegisterUI(PopupManager::kTemplate, BuildPopupManager);
}
