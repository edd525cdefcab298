/*
 * Registers a layout builder for each sample popup under its kTemplate path and enters the popup
 * class in the plug-in manager's list under the same path. Make sets up what the popups have in
 * common, and the small helpers above the entry point add the texts. Layouts are registered on
 * every call of RegisterSamplePopups, while the manager's list is extended only on the first.
 */
#include "devtools/SamplePopups.h"

#include "devtools/ConfirmPopup.h"
#include "devtools/ExamplePopup.h"
#include "devtools/InfoPopup.h"
#include "devtools/ScorePopup.h"
#include "devtools/TemplatePopup.h"
#include "online/plugin/PluginTemplates.h"
#include "online/plugin/PopupManagerQov.h"

#include "core/ui/UIBuilder.h"

#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

using namespace engine;
using QOVPlugins::PopupLayout::CloseButton;
using QOVPlugins::PopupLayout::Label;
using QOVPlugins::PopupLayout::Panel;
using QOVPlugins::PopupLayout::UseClips;

namespace {
constexpr Vector2 kSize{560, 420};

// Hands the new panel back through the reference argument, so callers can put their own labels on
// it. The component must exist before UseClips and CloseButton, which both take it.
template <typename Popup> Popup* Make(GameObject& root, RectTransform*& panel) {
    panel = Panel(root, kSize);
    auto* popup = root.AddComponent<Popup>();
    UseClips(*popup);
    CloseButton(panel, popup);
    return popup;
}

// Works for any popup class with title and message fields. Being a function of the root alone, it
// can be registered directly, as InfoPopup does, or called first by a builder that adds more.
template <typename Popup> void TitledText(GameObject& root) {
    RectTransform* panel = nullptr;
    auto* popup = Make<Popup>(root, panel);
    popup->title = Label("Title", panel, UIBuilder::kTop, {0, -40}, {480, 60}, 40);
    popup->message = Label("Message", panel, UIBuilder::kCenter, {0, 0}, {480, 180}, 30);
}

// The heading is fixed when the layout is built; only yourScore is kept, because ScorePopup::Show
// rewrites it with each score.
template <typename Popup> void Score(GameObject& root, const char* heading) {
    RectTransform* panel = nullptr;
    auto* popup = Make<Popup>(root, panel);
    Label("Title", panel, UIBuilder::kTop, {0, -40}, {480, 60}, 44)->setText(heading);
    popup->yourScore = Label("Score", panel, UIBuilder::kCenter, {0, -20}, {480, 100}, 60);
}

// The builder is a plain function pointer, so a lambda passed here cannot capture anything. That
// is why the win and lose headings are written inside their lambdas.
void Register(const char* path, void (*build)(GameObject&)) {
    Templates::Register(path, build, [] { return std::make_unique<RectTransform>(); });
}

template <typename Popup> void Join() {
    QOVPlugins::PopupManagerQov::AddPopupTemplate(
        QOVPlugins::PopupManagerQov::Entry<Popup>(Popup::kTemplate));
}
} // namespace

void RegisterSamplePopups() {
    // Lives across calls and guards only the manager's list, not the template registrations.
    static bool joined = false;
    Register(ExamplePopup::kTemplate, [](GameObject& root) {
        RectTransform* panel = nullptr;
        Make<ExamplePopup>(root, panel)->content =
            Label("Content", panel, UIBuilder::kCenter, {0, 0}, {480, 200}, 32);
    });
    Register(TemplatePopup::kTemplate, [](GameObject& root) {
        RectTransform* panel = nullptr;
        Make<TemplatePopup>(root, panel);
    });
    Register(InfoPopup::kTemplate, TitledText<InfoPopup>);
    Register(ConfirmPopup::kTemplate, [](GameObject& root) {
        TitledText<ConfirmPopup>(root);
        // TitledText returns nothing and keeps its panel pointer to itself, so the component is
        // fetched from the root again and the panel is found by its child name "Panel".
        auto* popup = root.GetComponent<ConfirmPopup>();
        RectTransform* ok =
            UIBuilder::Node("btnOK", root.transform()->Find("Panel"), UIBuilder::kBottom, {0, 40}, {220, 80});
        Ref<ConfirmPopup> ref = popup;
        UIBuilder::AddButton(ok, "button_primary", "OK")->onClick.AddListener([ref] {
            if (ref)
                ref->OnOKClick();
        });
    });
    Register(WinPopup::kTemplate, [](GameObject& root) { Score<WinPopup>(root, "YOU WIN"); });
    Register(LosePopup::kTemplate, [](GameObject& root) { Score<LosePopup>(root, "YOU LOSE"); });
    // A second call ends here; going on would add the same six entries to the manager's list
    // again.
    if (joined)
        return;
    joined = true;
    Join<ExamplePopup>();
    Join<TemplatePopup>();
    Join<InfoPopup>();
    Join<ConfirmPopup>();
    Join<WinPopup>();
    Join<LosePopup>();
}
