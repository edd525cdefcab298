/*
 * Shows what a ship needs for its next evolve or its unlock and hands the press to the upgrade
 * screen. SetDetailContent compares the pieces held with those needed and sets the letters,
 * buttons and panel height from the result. Evolve_OnClick then calls DoEvolve on the target.
 * SetDelegate has to come before that press, which otherwise only hides the detail.
 */
#include "economy/PopupDetailEvolve.h"

#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "economy/EconomyCalls.h"
#include "economy/UIUpgradeController.h"
#include "state/UIPlayerInfor.h"

#include "engine/gui/Button.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"
#include "engine/object/GameObject.h"

#include <fmt/format.h>

using namespace engine;
using EconomyCalls::SetShown;
using EconomyCalls::SetText;

// Letters passes 0 for C, 1 for B and 2 for A. Every other step gets the default colour.
Color PopupDetailEvolve::GetColorTxtRankShip(int evolve) {
    switch (evolve) {
    case 0:
        return {0.23f, 0.72f, 0.196f, 1};
    case 1:
        return {0.23f, 0.72f, 1, 1};
    case 2:
        return {0.7f, 0.411f, 1, 1};
    default:
        return {0.38f, 0.17f, 0.72f, 1};
    }
}

void PopupDetailEvolve::SetDelegate(UIUpgradeController* target) {
    mTarget = target;
}

// Each letter is coloured by its own step: "C", 0, "B", 1 gives a green C beside a blue B.
void PopupDetailEvolve::Letters(const std::string& sprite, const char* from, int fromStep, const char* to,
                                int toStep) {
    if (img_FromTo)
        img_FromTo->setSprite(sprite);
    SetText(lb_From, from);
    SetText(lb_To, to);
    if (lb_From)
        lb_From->color = GetColorTxtRankShip(fromStep);
    if (lb_To)
        lb_To->color = GetColorTxtRankShip(toStep);
}

void PopupDetailEvolve::SetDetailContent(int ship) {
    idShip = ship;
    UIPlayerInfor* player = UIPlayerInfor::Instance();
    DataKeeper* keeper = GameData::Keeper();
    if (!player || !keeper)
        return;
    int have = player->GetShipPieceQuantity(ship);
    int need = 0;
    bool atCap = false;
    // A null ship info means the ship is not owned yet, and the else branch then describes an
    // unlock.
    if (const ShipInfo* owned = keeper->GetShipInfo(ship)) {
        int evolve = owned->evolve;
        const UpgradeShip* config = UIConfig::Instance().GetUpgradeConfig().GetShipConfig(ship);
        // The piece count is looked up by the step to be reached: a ship at evolve 0 asks for step
        // 1, while an unlock asks for step 0.
        need = UIPlayerInfor::GetNumPieceToEvolve(evolve + 1);
        SetShown(g_NotUnlock.get(), true);
        SetText(lb_btnEvolve, "EVOLVE");
        SetShown(g_notEvolve.get(), true);
        SetText(lb_tile_Evolve, "EVOLVE");
        // With max_evolve 2, a ship at evolve 2 is at the cap. A ship without a config is treated
        // as having none.
        atCap = config && config->max_evolve <= evolve;
        if (atCap) {
            SetShown(btnEvolve, false);
            SetShown(btnMaxEvolve, true);
            SetShown(g_NotUnlock.get(), false);
        }
        if (evolve == 0)
            Letters(spFromTo1, "C", 0, "B", 1);
        else if (evolve == 1)
            Letters(spFromTo2, "B", 1, "A", 2);
    } else {
        need = UIPlayerInfor::GetNumPieceToEvolve(0);
        SetText(lb_btnEvolve, "UNLOCK");
        SetShown(g_notEvolve.get(), false);
        SetText(lb_tile_Evolve, "NOT ENOUGHT REQUIREMENT");
        SetShown(g_NotUnlock.get(), false);
        Letters(spFromTo1, "C", 0, "B", 1);
    }
    SetText(lb_CurPeice, fmt::format("{}/{}", have, need));
    if (imgShip)
        imgShip->setSprite(UIConfig::Instance().GetUpgradeConfig().GetSpritePreShow(ship));
    // An exact match is enough: 50 held of 50 passes, 49 does not.
    bool enough = have >= need;
    // This has the last word over the values set in both branches above, so the block shows for
    // owned and locked ships alike when pieces are short.
    SetShown(g_notEvolve.get(), !enough);
    // At the evolve cap there is nothing to evolve to: the evolve button stays hidden whatever is held.
    SetShown(btnEvolve, enough && !atCap);
    // Only the height changes. The panel is taller while pieces are short, when g_notEvolve is
    // showing.
    if (auto* panel = imgContent ? dynamic_cast<RectTransform*>(imgContent->transform()) : nullptr)
        panel->setSizeDelta({panel->sizeDelta().x, enough ? HEIGHT_EVOLVE : HEIGHT_NOT_EVOLVE});
}

void PopupDetailEvolve::Evolve_OnClick() {
    // Hiding comes before DoEvolve. If that call were to show this detail again, hiding afterwards
    // would close it at once.
    gameObject()->SetActive(false);
    if (mTarget)
        mTarget->DoEvolve();
}

void PopupDetailEvolve::Close_OnClick() {
    gameObject()->SetActive(false);
}
