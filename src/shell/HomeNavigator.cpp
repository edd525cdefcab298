/*
 * Makes the text that tells at which level a locked feature opens. The progress value selects a
 * localization key for the feature's name, the unlock config supplies the level, and a localized
 * format joins the two.
 */
#include "shell/HomeNavigator.h"

#include "core/LocalizationManager.h"
#include "core/UILocalization.h"
#include "data/config/UIConfig.h"

#include <fmt/format.h>

std::string HomeNavigator::GetToolTipContentProgression(UNLOCK_PROGRESS unlock_pro, engine::Text* text) {
    const char* nameKey = nullptr;
    switch (unlock_pro) {
    case UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP:
        nameKey = "txt_tab_upgrade";
        break;
    case UNLOCK_PROGRESS::UNLOCK_GACHA:
        nameKey = "txt_tab_gacha";
        break;
    case UNLOCK_PROGRESS::UNLOCK_SHOP:
        nameKey = "txt_tab_shop";
        break;
    case UNLOCK_PROGRESS::UNLOCK_ENDLESS:
        nameKey = "lb_title_endless";
        break;
    case UNLOCK_PROGRESS::UNLOCK_QUEST:
        // The quest tab is locked like the others, so its tooltip names it and its level too.
        nameKey = "txt_tab_quest";
        break;
    // Progress values without a tab name give an empty string before any lookup is made.
    default:
        return {};
    }
    UILocalization* words = UILocalization::Instance();
    std::string format = words->GetLocalizedValue("txt_tut_unlock_at", text);
    int level = UIConfig::Instance().GetUnlockConfig().GetLevelUnlockProgress(unlock_pro);
    // The name is the first argument and the level the second; translated formats depend on this
    // order.
    return Localization::LocalizationManager::Format(format, words->GetLocalizedValue(nameKey), level);
}
