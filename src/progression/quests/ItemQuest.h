/*
 * Holds a quest row's widgets, the quest it shows and the flags that keep a claim to one grant at
 * a time. The widgets and template paths are plain public fields that must be filled from outside,
 * while the quest arrives through SetContentView. The click handlers and the two frame hooks then
 * work on that shared state.
 */
#pragma once

#include "progression/quests/QuestTab.h"

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
} // namespace engine
class IQuest;
class TutFocusController;

// One quest row of the quest tab: title, description, progress bar, reward, and by the quest's state a
// go, watch-video, open (the daily-gift quest) or claim button. A claim shows its effect and grants the
// reward 0.8 s later, then moves the quest to its next rung.
class ItemQuest : public engine::Component {
public:
    static constexpr float kClaimEffectSeconds = 0.8f;
    static constexpr float kAdsRefreshSeconds = 0.5f;
    static constexpr float kDailyGiftClaimDelay = 0.1f;

    // A missing button is tolerated: each use tests the reference first.
    engine::Ref<engine::Button> btn_claim, btnDoing, btnWatchAds, btn_open;
    engine::Ref<engine::GameObject> btn_claim_disabled;
    engine::Ref<engine::Image> img_reward, img_bg_reward, img_bg_item_quest, img_hover_done, img_stick_finish;
    // Sprite names for the row's background, finished and unfinished.
    std::string spBgFinish, spBgUnFinish;
    engine::Ref<engine::Text> lb_quest_name, lb_decs, lb_progress, lb_reward, txt_completed;
    engine::Ref<engine::GameObject> slotReward;
    // Effect templates by reward: gold, crystals, and one for the rest.
    std::string templateFxGold, templateFxCrystal, templateFxClaimQuestMisc;
    engine::Ref<engine::Slider> progressQuest;
    std::string spBGIncomplete, spSliderInComplete, spBGComplete, spSliderComplete;
    // Together with quest_type this tells the tab which row to remove, so the pair must match the
    // tab's own lists.
    int idItem = 0;
    QUEST_TAB quest_type = QUEST_TAB::TAB_DAILY;
    std::function<void()> _act;
    // Set at the click and cleared when a new rung follows, so a used-up quest takes no further
    // claim.
    bool isClaimed = false;
    bool hasNewNextQuest = false;
    bool isReceivedDailyGift = false;
    // True from the start of the claim effect until just before the grant; OnDisable reads it to
    // spot an interrupted claim.
    bool isShowEffectClaimed = false;
    std::shared_ptr<IQuest> quest2;
    float countTime = 0;
    bool isCheckTimeAds = false;
    engine::Ref<engine::GameObject> pieceImg, fxQuestAds;
    engine::Ref<TutFocusController> dailyQuestTutFocusController, achievementTutFocusController;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void SetContentView(std::shared_ptr<IQuest> quest);
    void SetEnbleTut(bool enble);
    // Borrowed: the pointer is null before SetContentView and may dangle once the row takes
    // another quest.
    IQuest* Quest() const { return quest2.get(); }
    void CheckToShowOpenQuest();
    void SetViewStatus();
    void CLaim_OnClick();
    engine::Routine ShowEffClaim();
    void SetNextStatusQuestClaimed();
    void RemoveItem();
    void Doing_OnClick();
    void Open_OnClick();
    void CheckTimeAds();
    engine::Routine StartCountTimeAds();
    engine::Routine DelayRemoveQuestDailyGift();

private:
    engine::RoutineHandle claimRoutine_;
    void WatchVideo();
    void OnDailyGiftClaimed();
    void Grant();
    void SetLook(bool finished);
    void SetBar(float value);
};
