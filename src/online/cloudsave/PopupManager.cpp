/*
 * Drives one shared panel that holds two dialogs, a plain message box and a save comparison.
 * Opening one hides the other, rebinds its buttons to the caller's action and then shows the
 * panel, so a new call replaces whatever was on display. The plain box answers as soon as a button
 * is pressed; the comparison locks itself on the first pick, lights the chosen side and answers
 * after a delay. In both, the bool given to the action carries the choice.
 */
#include "online/cloudsave/PopupManager.h"

#include "core/PersistentInstance.h"
#include "core/UILocalization.h"
#include "core/ui/UIFader.h"

#include "engine/gui/Button.h"
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <fmt/format.h>

#include <chrono>

using namespace engine;

namespace {
// Without a localization object the key itself is shown, so a dialog still has some text.
std::string Localized(const std::string& key, Text* text) {
    UILocalization* localization = UILocalization::Instance();
    return localization ? localization->GetLocalizedValue(key, text) : key;
}

Button* ButtonNamed(Transform* parent, const char* name) {
    Transform* child = parent ? parent->Find(name) : nullptr;
    return child ? child->gameObject()->GetComponent<Button>() : nullptr;
}

void SetPopupChildText(Transform* parent, const char* name, const std::string& value) {
    if (Transform* child = parent->Find(name))
        if (auto* text = child->gameObject()->GetComponent<Text>())
            text->setText(value);
}
} // namespace

PopupManager* PopupManager::Instance() {
    // The result of Instantiate is dropped because Awake registers the new object in instance. If
    // the template does not load, the function returns null, and callers have to check for that.
    if (!instance)
        if (const Template* source = Templates::Load(kTemplate))
            Instantiate(*source, nullptr);
    return instance.get();
}

void PopupManager::Awake() {
    ClaimPersistentInstance(instance, this);
}

void PopupManager::Show(const std::string& title, const std::string& content, PopupType popupType,
                        const std::string& okText, const std::string& cancelText,
                        std::function<void(bool)> action) {
    saveComparePopup->SetActive(false);
    normalPopup->SetActive(true);
    titleT->setText(Localized(title, titleT.get()));
    contentT->setText(Localized(content, contentT.get()));

    // The height is measured after the text is set, since it depends on the localized content. The
    // frame is that height plus the margin, held between 360 and 700: a text of 100 gives 286 and
    // is raised to 360, 300 gives 486, and 600 gives 786 and is cut to 700.
    float h = contentT->preferredHeight();
    float frame = std::min<float>(std::max<float>(h + kFrameMargin, minHeight), maxHeight);
    popup->setSizeDelta({popup->sizeDelta().x, frame});
    auto* body = dynamic_cast<RectTransform*>(contentT->transform());
    // The body is limited by the same maximum as the frame: a text 600 high gets 700 - 186 = 514,
    // while a text of 300 keeps its own height.
    float bodyHeight = h + kFrameMargin > maxHeight ? maxHeight - kFrameMargin : h;
    body->setSizeDelta({body->sizeDelta().x, bodyHeight});
    popup->setAnchoredPosition({0, 0});

    okT->setText(Localized(okText.empty() ? "btn_ok" : okText, okT.get()));
    okButton->gameObject()->SetActive(true);
    // The buttons are reused by each dialog, so the listeners of the previous one must go, or its
    // action would run again with this answer.
    okButton->onClick.RemoveAllListeners();
    okButton->onClick.AddListener([this, action] {
        // Closing comes before the action, so an action that opens another dialog does not have it
        // hidden again.
        ClosePopup();
        if (action)
            action(true);
    });
    cancelButton->onClick.RemoveAllListeners();
    if (popupType == PopupType::Confirm) {
        cancelT->setText(Localized(cancelText, cancelT.get()));
        cancelButton->gameObject()->SetActive(true);
        cancelButton->onClick.AddListener([this, action] {
            ClosePopup();
            if (action)
                action(false);
        });
    } else {
        cancelButton->gameObject()->SetActive(false);
    }
    panel->SetActive(true);
    // An earlier comparison may have faded this same panel, so its opacity is put back to full.
    if (auto* group = panel->GetComponent<CanvasGroup>())
        group->alpha = 1;
}

void PopupManager::ShowSaveFileCompare(const SaveCompare& currentSave, const SaveCompare& oldSave,
                                       std::function<void(bool)> action) {
    saveComparePopup->SetActive(true);
    normalPopup->SetActive(false);
    Transform* compare = saveComparePopup->transform();
    if (Transform* content = compare->Find("Content"))
        if (auto* text = content->gameObject()->GetComponent<Text>())
            text->setText(Localized("lb_restore_asking", text));
    SetButtonSaveText(compare->Find("LocalSave"), currentSave);
    SetButtonSaveText(compare->Find("ServerSave"), oldSave);
    localChosen->SetActive(false);
    serverChosen->SetActive(false);
    compareAnswered = false;
    SetCompareButtonsEnabled(true);
    // Both sides share one action: false stands for the local save and true for the server's.
    for (bool server : {false, true}) {
        Button* button = ButtonNamed(compare, server ? "ServerSave" : "LocalSave");
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this, server, action] { PickSave(server, action); });
    }
    panel->SetActive(true);
    if (auto* group = panel->GetComponent<CanvasGroup>())
        group->alpha = 1;
}

void PopupManager::PickSave(bool server, std::function<void(bool)> action) {
    // One answer only: the other side stops taking touches at once.
    if (compareAnswered)
        return;
    compareAnswered = true;
    SetCompareButtonsEnabled(false);
    (server ? serverChosen : localChosen)->SetActive(true);
    // Two separate timers start at the pick. The fade begins after 1 second and the panel closes
    // once the fade's length has also passed; the action gets its answer 1.5 seconds after the
    // pick.
    StartRoutine(DelayAction(kCompareFadeAfter, [this] {
        if (auto* fader = panel->GetComponent<UIFader>())
            fader->FadeOut();
        StartRoutine(DelayAction(UIFader::kFadeOutSeconds, [this] { ClosePopup(); }));
    }));
    StartRoutine(DelayAction(kCompareAnswerAfter, [server, action] {
        if (action)
            action(server);
    }));
}

void PopupManager::SetCompareButtonsEnabled(bool enabled) {
    for (const char* name : {"LocalSave", "ServerSave"})
        if (Button* button = ButtonNamed(saveComparePopup->transform(), name))
            button->interactable = enabled;
}

void PopupManager::SetButtonSaveText(Transform* buttonTrans, const SaveCompare& compare) {
    if (!buttonTrans)
        return;
    SetPopupChildText(buttonTrans, "txt_maxcampaignlevel", std::to_string(compare.maxCampainLevel));
    SetPopupChildText(buttonTrans, "txt_shipunlocked", std::to_string(compare.shipUnlockedCount));
    SetPopupChildText(buttonTrans, "txt_upgradelevel", std::to_string(compare.totalShipUpgradeLevel));
    SetPopupChildText(buttonTrans, "txt_gold", std::to_string(compare.gold));
    SetPopupChildText(buttonTrans, "txt_crystal", std::to_string(compare.crystal));
    // The seconds come from the local clock, so the date is read without a time zone.
    auto days = std::chrono::floor<std::chrono::days>(
        std::chrono::sys_seconds(std::chrono::seconds(compare.syncTime)));
    // Rounding down to whole days drops the time of day: 90000 seconds is day 1 and shows as
    // 02/01/1970. A save without a time counts as 0 and shows 01/01/1970.
    std::chrono::year_month_day date(days);
    SetPopupChildText(buttonTrans, "lbl_lastsync",
                      fmt::format("Last sync: {:02}/{:02}/{}", static_cast<unsigned>(date.day()),
                                  static_cast<unsigned>(date.month()), static_cast<int>(date.year())));
}

void PopupManager::ClosePopup() {
    panel->SetActive(false);
}

// The callback is taken by value because the coroutine keeps it in its own frame during the wait;
// a reference could outlive the caller's object.
Routine PopupManager::DelayAction(float dTime, std::function<void()> callback) {
    co_await WaitForSeconds(dTime);
    callback();
}
