/*
 * Turns a go button's destination into a callable that looks up the navigator and the player's
 * progress when it is run, not when it is made.
 */
#include "progression/quests/QuestGoAction.h"

#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "shell/HomeNavigator.h"

std::function<void()> QuestGoAction::Action() const {
    switch (kind) {
    case Kind::None:
        // An empty std::function tests false and throws if called, unlike the callable for
        // Nothing.
        return {};
    case Kind::Nothing:
        return [] {};
    case Kind::Campaign:
    case Kind::Endless: {
        MODE_PLAY mode = kind == Kind::Campaign ? MODE_PLAY::CAMPAIGN : MODE_PLAY::ENDLESS;
        return [mode] {
            if (HomeNavigator* navigator = HomeNavigator::Current())
                navigator->SwitchToPlay(mode, false);
        };
    }
    case Kind::Tab:
        // Copies tab and feature instead of capturing this, so the action may outlive the
        // QuestGoAction.
        return [tab = tab, feature = feature] {
            GameData* data = GameData::Instance();
            // Without saved data the feature is checked as for level 1.
            int level = data && data->dataKeeper ? data->dataKeeper->GetCurrentLevelUnlockProgression() : 1;
            if (!UIConfig::Instance().GetUnlockConfig().CheckAbleUnlockProgression(feature, level))
                return;
            if (HomeNavigator* navigator = HomeNavigator::Current())
                navigator->SwitchTab(tab);
        };
    }
    return {};
}
