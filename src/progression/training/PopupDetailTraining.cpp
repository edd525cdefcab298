/*
 * Shows, hides and sizes the detail popup, and maps an upgrade count to its label.
 */
#include "progression/training/PopupDetailTraining.h"

#include "data/config/StringTraingUpgrade.h"

#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"

void PopupDetailTraining::Close_Onclick() {
    gameObject()->SetActive(false);
}

// Opens the popup as well as switching its view. True shows g_not_upgrade and hides g_can_upgrade
// at height 864; false does the reverse at 566.
void PopupDetailTraining::SetViewDetailPopup(bool isShowDetail) {
    gameObject()->SetActive(true);
    if (g_not_upgrade)
        g_not_upgrade->SetActive(isShowDetail);
    if (g_can_upgrade)
        g_can_upgrade->SetActive(!isShowDetail);
    // Only the height changes; the current width is read back and kept.
    if (bgSliced)
        bgSliced->setSizeDelta(
            {bgSliced->sizeDelta().x, isShowDetail ? kHeightWithDetail : kHeightWithoutDetail});
}

std::string PopupDetailTraining::GetStringInforUpGrade(int numUpgrade) {
    switch (numUpgrade) {
    case 0:
        return std::string(STRING_TRAING_UPGRADE::UNLOCK);
    case 1:
        return std::string(STRING_TRAING_UPGRADE::UPGRADE_BRONZE);
    case 2:
        return std::string(STRING_TRAING_UPGRADE::UPGRADE_SILVER);
    case 3:
        return std::string(STRING_TRAING_UPGRADE::UPGRADE_GOLD);
    default:
        return "";
    }
}
