#pragma once

#include "core/LocalizationManager.h"
#include "core/OutGameSound.h"
#include "core/Static.h"
#include "core/UILocalization.h"
#include "data/GameData.h"
#include "data/types/UIReward.h"
#include "economy/BoxPictures.h"
#include "economy/BoxRewardCell.h"
#include "economy/EconomyCalls.h"
#include "shell/SingletonLayer.h"
#include "shell/Tooltip.h"
#include "state/CheckLiveTime.h"

#include "engine/gui/Image.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"

#include <string>
#include <vector>

// What the two box result popups share: the opening (buttons hidden, skippable after a second, the
// buttons and tooltips at the end of the opening or at a skip), the box picture, the reward cells, the
// tooltip and the close. The popup class T supplies SetEnableClosePopup.
template <typename T> class BoxResultPopup : public SingletonLayer<T> {
public:
    static constexpr float kCanEndAniSeconds = 1;
    static constexpr const char* kOpenClip = "Open";

    std::string prefToolTip;
    engine::Ref<engine::Image> imgBox, imgFace, imgFaceVariable;
    engine::Ref<engine::GameObject> g_button, fx_openBox;
    // "Tap to skip", shown while the opening can be skipped.
    engine::Ref<engine::GameObject> skipHint;
    // The opening animation, on a child of the popup.
    engine::Ref<engine::Animator> ani;
    engine::Ref<engine::Text> txt_crystal;
    BoxPictures pictures;

    std::vector<UIReward> listRw;
    engine::Ref<Tooltip> toolTip;
    bool enableShowTip = false;
    bool endAni = false;

    void ClosePopup_OnClick() {
        if (LayerManager* manager = LayerManager::instance())
            manager->template RemoveLayer<T>();
        if (CheckLiveTime* live = CheckLiveTime::Instance())
            live->ShowNotiCanEvolve();
        EconomyCalls::Click();
    }
    void HideToolTip(int) {
        if (toolTip)
            toolTip->gameObject()->SetActive(false);
    }

protected:
    static int Crystals() {
        GameData* data = GameData::Instance();
        return data && data->dataKeeper ? data->dataKeeper->Crystal() : 0;
    }

    // The enable step: a fresh list, the buttons hidden, the end of the opening and the skip scheduled.
    void BeginOpening(float closeAfter, bool x5) {
        listRw.clear();
        if (g_button)
            g_button->SetActive(false);
        ShowSkipHint(false);
        endAni = false;
        enableShowTip = false;
        closeRoutine = this->StartRoutine(After(closeAfter, [this] { Self()->SetEnableClosePopup(); }));
        this->StartRoutine(After(kCanEndAniSeconds, [this] {
            endAni = true;
            ShowSkipHint(!g_button || !g_button->activeSelf());
        }));
        if (txt_crystal)
            txt_crystal->setText(std::to_string(Crystals()));
        if (OutGameSound* sound = OutGameSound::Instance()) {
            sound->StopSoundTrackHome();
            sound->PlaySoundGacha(x5);
        }
    }
    // The skip's common part: the opening at its end, its effect out of sight, the scheduled end run now.
    void SkipOpening(bool x5) {
        this->StopRoutine(closeRoutine);
        if (ani)
            ani->Play(kOpenClip, 1);
        if (fx_openBox)
            fx_openBox->transform()->setPosition({2000, 2000, 2000});
        if (OutGameSound* sound = OutGameSound::Instance())
            sound->StopSoundGacha(x5);
    }
    void EndOpening() {
        if (g_button)
            g_button->SetActive(true);
        ShowSkipHint(false);
        enableShowTip = true;
        if (OutGameSound* sound = OutGameSound::Instance())
            sound->PlaySoundTrackHome();
    }
    void ShowBox(BOX_TYPE type) {
        pictures.ChangeViewBox(type, imgBox.get(), imgFace.get(), imgFaceVariable.get());
    }
    void FillCell(engine::GameObject* cell, int index, engine::GameObject* pressArea) {
        engine::Ref<T> self = Self();
        BoxRewardCell::Fill(cell, listRw[index], pressArea, index, [self](int id) {
            if (self)
                self->ShowToolTip(id);
        });
    }
    // "N free boxes" for an open-again button.
    static std::string FreeBoxText(int boxes) {
        return Localization::LocalizationManager::Format(
            UILocalization::Instance()->GetLocalizedValue("txt_num_free_box"), {std::to_string(boxes)});
    }
    // The tooltip for reward `id` once the opening is over; null before, for another id, or without
    // its template.
    Tooltip* RewardTip(int id) {
        if (!enableShowTip || id < 0 || id >= static_cast<int>(listRw.size()))
            return nullptr;
        return TooltipInstance();
    }
    // The tooltip shown at a point until a press outside it or `hideSeconds` pass.
    static void PlaceTip(Tooltip* tip, engine::Vector3 at, float hideSeconds) {
        tip->Show(at);
        tip->SetHideSelf();
        tip->SetHideTouchOut();
        tip->SetDelayHide(hideSeconds);
    }
    // What reward `id` is, on the tooltip.
    void DescribeReward(Tooltip* tip, int id) {
        if (engine::Text* text = tip->TextContent())
            text->setText(UILocalization::Instance()->GetLocalizedValue(
                Static::GetTooltipTextby(listRw[id].itemReward), text));
    }
    // The tooltip of the popup, made on first use; null when its template is missing.
    Tooltip* TooltipInstance() {
        if (!toolTip)
            if (const engine::Template* source = engine::Templates::Load(prefToolTip))
                toolTip = engine::Instantiate(*source, this->transform())->template GetComponent<Tooltip>();
        return toolTip.get();
    }
    // Removes the popup, then runs the action: an open of the same class makes a new popup only once
    // this one is off the stack.
    void RemoveThen(const std::function<void()>& action) {
        HideToolTip(0);
        std::function<void()> run = action;
        if (LayerManager* manager = LayerManager::instance())
            manager->template RemoveLayer<T>();
        if (run)
            run();
    }

    engine::RoutineHandle closeRoutine;

private:
    T* Self() { return static_cast<T*>(this); }
    void ShowSkipHint(bool shown) {
        if (skipHint)
            skipHint->SetActive(shown);
    }
    static engine::Routine After(float seconds, std::function<void()> step) {
        co_await engine::WaitForSeconds(seconds);
        step();
    }
};
