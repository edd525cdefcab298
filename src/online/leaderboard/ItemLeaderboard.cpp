/*
 * Draws a player's profile into a leaderboard row. SetUserProfileData has to come first, because
 * both LoadView methods draw from the stored copy: they share DrawCommon for the avatar, flag,
 * name and figures, then show either a medal or a place number. The two differ in where the
 * medal's parts hang and in the rank's form, a zero-based index for a list row and the server's
 * text for the player's own row.
 */
#include "online/leaderboard/ItemLeaderboard.h"

#include "core/ui/FixWidthBgText.h"
#include "online/profiles/CreateUserInfoOther.h"
#include "online/profiles/FlagManager.h"
#include "shell/UtilsFunction.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

#include <algorithm>

using namespace engine;

namespace {
// Accepts a null parent so that lookups can be chained: a missing outer child gives null for the
// inner one too.
GameObject* Child(GameObject* parent, int index) {
    if (!parent || index >= parent->transform()->childCount())
        return nullptr;
    return parent->transform()->GetChild(index)->gameObject();
}
} // namespace

// The rank's text (and its background with it) grows on both sides of the rank's centre: the
// server's rank text is cut to stay inside the row, only the background's border may pass its edge.
float ItemLeaderboard::RankRoom(GameObject* number) const {
    auto* row = dynamic_cast<RectTransform*>(transform());
    auto* rank = dynamic_cast<RectTransform*>(number->transform());
    // Besides missing rectangles this catches a zero screen width, by which the scale below would
    // divide; -1 tells the caller that no room could be measured.
    if (!row || !rank || rank->screenRect().width <= 0)
        return -1;
    Rect outer = row->screenRect(), inner = rank->screenRect();
    // Converts screen pixels to canvas units. With a rank 100 units wide that covers 200 pixels
    // from x = 20, in a row from 0 to 600, the scale is 0.5, the centre 120 and the nearer edge
    // 120 pixels away, so the room is 2 * 120 * 0.5 = 120 units.
    float canvasPerPixel = rank->rect().width / inner.width;
    float centre = inner.x + inner.width / 2;
    float half = std::min(centre - outer.x, outer.x + outer.width - centre);
    return std::max(0.0f, 2 * half * canvasPerPixel);
}

void ItemLeaderboard::SetUserProfileData(const UserProfile& userData) {
    userProfile = userData;
    // The stored copy always carries a ship list, if only an empty one.
    if (!userProfile.ships)
        userProfile.ships.emplace();
    // Until this is set, ShowUserInfoOther ignores clicks, so an unfilled row opens no profile.
    hasProfile = true;
}

void ItemLeaderboard::DrawCommon() {
    UtilsFunction::LoadSpriteImageFromUrl(userProfile.avatar, avatarSp.get());
    if (flagSp)
        if (auto* flag = flagSp->GetComponent<Image>()) {
            std::string sprite = FlagManager::Instance()->GetCountryFlag(userProfile.country);
            flag->setSprite(sprite);
            // A country without a flag sprite hides the image.
            flag->setEnabled(!sprite.empty());
        }
    nameText->setTextCutToWidth(userProfile.name);
    levelText->setText("LEVEL: " + std::to_string(userProfile.level));
    starsTex->setText("STARS: " + std::to_string(userProfile.stars));
    endlessText->setText("ENDLESS: " + std::to_string(userProfile.endless));
}

void ItemLeaderboard::ShowMedal(GameObject* medal, Image* image, GameObject* sources, int index) {
    medal->SetActive(true);
    // The same index picks the medal sprite and the name colour; if either source is missing, that
    // part keeps its present look.
    if (GameObject* source = Child(sources, index))
        if (auto* sourceImage = source->GetComponent<Image>())
            image->setSprite(sourceImage->sprite());
    if (GameObject* colour = Child(nameText->gameObject(), index))
        if (auto* colourText = colour->GetComponent<Text>())
            nameText->color = colourText->color;
}

void ItemLeaderboard::LoadViewUserProfile(int rank, const std::optional<std::string>& myRank) {
    DrawCommon();
    GameObject* medal = Child(rankObj.get(), 0);
    GameObject* number = Child(rankObj.get(), 1);
    if (rank >= 0 && rank <= 2) {
        // In a list row the medal object is both the image to change and the parent of the
        // sources, hence passed twice.
        ShowMedal(medal, medal->GetComponent<Image>(), medal, rank);
        number->SetActive(false);
    } else {
        medal->SetActive(false);
        number->SetActive(true);
        number->GetComponent<Text>()->setText(std::to_string(rank + 1));
    }
    // The index is compared as text: the row with rank 4 is marked when the player's rank is "5",
    // and without a rank no row is.
    if (fx_rank_you)
        fx_rank_you->SetActive(myRank && *myRank == std::to_string(rank + 1));
}

void ItemLeaderboard::LoadViewMyUserProfile(const std::optional<std::string>& myRank) {
    DrawCommon();
    GameObject* medal = Child(rankObj.get(), 0);
    GameObject* medalImage = Child(medal, 0);
    GameObject* number = Child(rankObj.get(), 1);
    GameObject* label = Child(number, 0);
    // Without a rank (offline, not yet ranked) the disc says so rather than stay blank.
    std::string text = myRank && !myRank->empty() ? *myRank : "-";
    // Only the exact texts "1", "2" and "3" earn a medal; "57" or "-" gives -1 and is written as a
    // label.
    int place = text == "1" ? 0 : text == "2" ? 1 : text == "3" ? 2 : -1;
    if (place >= 0) {
        ShowMedal(medal, medalImage->GetComponent<Image>(), medalImage, place);
        number->SetActive(false);
        return;
    }
    medal->SetActive(false);
    number->SetActive(true);
    label->GetComponent<Text>()->setTextCutToWidth(text, RankRoom(number));
    if (auto* fit = number->GetComponent<FixWidthBgText>())
        fit->UpdateWidthBG();
}

void ItemLeaderboard::ShowUserInfoOther() {
    if (hasProfile)
        CreateUserInfoOther::Instance().Init(userProfile);
}
