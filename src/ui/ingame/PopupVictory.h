#pragma once

#include "core/ItemName.h"

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Button;
class Text;
} // namespace engine
class Tooltip;

// The result of a won campaign level. As it opens it grants the level's gold, records the win and its
// stars, and grants the end-of-level rewards; then it reveals stars, status marks and reward cells, and
// offers Back, Next, Retry and a rewarded video for more gold.
class PopupVictory : public engine::Component {
public:
    engine::Ref<engine::GameObject> g_star;   // children 0..2: the stars
    engine::Ref<engine::GameObject> g_status; // children 1..3: the flags' rows, each with its mark as child 1
    engine::Ref<engine::GameObject> g_reward;
    engine::Ref<engine::GameObject> g_buttons; // child 2: Next, whose child 2 holds the locked explanation
    engine::Ref<engine::GameObject> listViewReward;
    std::string rewardCellTemplate; // carries RewardVictory
    engine::Ref<engine::GameObject> labelVictory;
    engine::Ref<engine::GameObject> baseStar;
    std::string spSucces = "status_success", spFail = "status_fail";
    engine::Ref<engine::Button> btnDoubleGold, btnQuestProg, btnNext;
    engine::Ref<engine::Text> txt_goldAds;
    engine::Ref<Tooltip> tooltip;
    std::vector<engine::Ref<engine::GameObject>> listItemDoubleGold;
    bool state1 = false, state2 = false, state3 = false;
    int rewardGold = 0, rewardGem = 0, rewardGoldDrop = 0;
    bool isBonus = false;
    bool isClickBackMenu = false, isClickRetry = false, isClickNext = false;
    bool isWatchedAds = false;
    engine::Ref<engine::GameObject> goFocus;
    // Where the title settles, in canvas units.
    float titleHeadY = 395;

    static constexpr int kLastLevel = 96;

    void OnDisable() override;

    void ShowPopupVictory(bool status1, bool status2, bool status3, const std::vector<int>& goldReward);
    void SetAReward(ITEM_NAME reward, float value);
    void SetStatesVictory(bool status1, bool status2, bool status3);
    int GetStars() const { return state1 + state2 + state3; }

    void BackMenu_OnClick();
    void NextLevel_Onclick();
    void Retry_OnClick();
    void DoubleGold_OnClick();
    void ShowQuestProgress();
    void ClickBackMenu();
    void ClickNextLevel();
    void ClickRetry();

private:
    engine::Routine StartShowContentVictory();
    engine::Routine ShowStar(int index, float delay);
    engine::Routine ShowStatusRow(int row, float delay);
    engine::Routine ShowPopupRating();
    void CheckAbleNextLevel();
    void StopForExit();
    engine::Button* InnerNext() const;
};
