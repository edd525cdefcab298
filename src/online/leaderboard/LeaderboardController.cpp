/*
 * Builds the leaderboard popup from the state in LeaderboardStatic and switches between its two
 * tabs. Start refreshes the player's profile, opens the global tab and fills both lists at once,
 * so a later tab change only swaps which scroll view is visible. ShowTab also redraws the player's
 * own row and the empty-list message, since both depend on the tab. Lists read while the popup is
 * open do not add rows, though the next tab change shows the new rank.
 */
#include "online/leaderboard/LeaderboardController.h"

#include "core/UILocalization.h"
#include "core/ui/UIFader.h"
#include "online/leaderboard/ItemLeaderboard.h"
#include "online/leaderboard/LeaderboardStatic.h"
#include "online/profiles/FlagManager.h"

#include "engine/gui/Button.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

#include <algorithm>

using namespace engine;

void LeaderboardController::Start() {
    // Must precede GlobalOnClick, which copies this profile into the player's own row.
    LeaderboardStatic::SetMyDataLeaderboard();
    textCountry->setText(FlagManager::Instance()->GetMyContryName());
    GlobalOnClick();
    ClearChildListview(contentViewGlobal.get());
    ClearChildListview(contentViewCountry.get());
    Fill(contentViewGlobal.get(), LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__,
         LeaderboardStatic::myRankGlobal);
    Fill(contentViewCountry.get(), LeaderboardStatic::__LIST_LEADERBOARD_COUNTRY__,
         LeaderboardStatic::myRankCountry);
}

void LeaderboardController::Fill(Transform* content, const std::vector<UserProfile>& list,
                                 const std::optional<std::string>& rank) {
    if (!itemBase || !content)
        return;
    float height = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        GameObject* row = Instantiate(*itemBase, content);
        // Each row adds its height plus one gap: three rows of 100 make 3 * 108 = 324. The content
        // takes this sum only if it exceeds its present height, so a short list does not shrink
        // it.
        if (auto* rect = dynamic_cast<RectTransform*>(row->transform()))
            height += rect->sizeDelta().y + kRowSpacing;
        if (auto* item = row->GetComponent<ItemLeaderboard>()) {
            item->SetUserProfileData(list[i]);
            // The list's order is the ranking: index 0 is drawn as place 1.
            item->LoadViewUserProfile(static_cast<int>(i), rank);
        }
        row->SetActive(true);
    }
    // The list scrolls over all its rows: the content grows to hold them.
    if (auto* rect = dynamic_cast<RectTransform*>(content))
        rect->setSizeDelta({rect->sizeDelta().x, std::max(rect->sizeDelta().y, height)});
}

// Why a list is empty: no connection, a country not known yet (its list is asked for only once it
// is), or simply no scores yet.
std::string LeaderboardController::EmptyListKey(bool country) {
    // The connection is tested first, so being offline is the reason given even when the country
    // is unknown too.
    if (!FlagManager::IsNetworkAvailable())
        return "txt_leaderboard_empty";
    if (country && !FlagManager::Instance()->GetIsReady())
        return "txt_leaderboard_no_country";
    return "txt_leaderboard_no_scores";
}

void LeaderboardController::GlobalOnClick() {
    ShowTab(false);
}

void LeaderboardController::CountryOnClick() {
    ShowTab(true);
}

void LeaderboardController::ShowTab(bool country) {
    textCountry->setText(FlagManager::Instance()->GetMyContryName());
    // The open tab's button is disabled and the other one enabled, so a click can only lead to the
    // tab not on show.
    btn_global->interactable = country;
    btn_country->interactable = !country;
    GameObject* shown = country ? scrollCountry.get() : scrollGlobal.get();
    GameObject* hidden = country ? scrollGlobal.get() : scrollCountry.get();
    if (auto* fader = shown->GetComponent<UIFader>())
        fader->FadeIn();
    else
        shown->SetActive(true);
    hidden->SetActive(false);
    if (emptyMessage) {
        // Emptiness is read from the shared list rather than from the rows, which is why Start can
        // show a tab before filling it.
        bool empty = (country ? LeaderboardStatic::__LIST_LEADERBOARD_COUNTRY__
                              : LeaderboardStatic::__LIST_LEADERBOARD_GLOBAL__)
                         .empty();
        emptyMessage->SetActive(empty);
        if (auto* text = emptyMessage->GetComponent<Text>(); text && empty)
            text->setText(UILocalization::Instance()->GetLocalizedValue(EmptyListKey(country), text));
    }
    myItemLeaderboard->SetUserProfileData(LeaderboardStatic::myUserProfile);
    myItemLeaderboard->LoadViewMyUserProfile(country ? LeaderboardStatic::myRankCountry
                                                     : LeaderboardStatic::myRankGlobal);
}

void LeaderboardController::ClearChildListview(Transform* listView) {
    if (!listView)
        return;
    // Loops over a copy of the child list, so that destroying a child cannot disturb the
    // iteration.
    for (Transform* child : std::vector<Transform*>(listView->children()))
        Destroy(child->gameObject());
}
