#pragma once

#include "data/save/UnlockProgress.h"
#include "data/types/ModePlay.h"
#include "data/types/TabType.h"

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Text;
}

// What the shop, the quests, the tutorials and the services may ask of the home scene's tab bar and
// header: open a tab or the play mode, refresh the tutorial focus, and the few header actions they
// trigger. The home's navigator implements it and registers itself as the current one, so those
// screens never depend on the home's own floor.
class HomeNavigator : public engine::Component {
public:
    // The navigator of the home scene, or null outside it.
    static HomeNavigator* Current() { return current.get(); }

    virtual void SwitchTab(TAB_TYPE type) = 0;
    // What another screen's button leading to a tab does: the tab, or while it is still locked the
    // tooltip that says when it opens.
    virtual void OpenTabOrShowLock(TAB_TYPE type) = 0;
    void QuickOpenGacha() { OpenTabOrShowLock(TAB_TYPE::TAB_GACHA); }
    virtual void SwitchToPlay(MODE_PLAY mode, bool isFromInGame) = 0;
    virtual void CheckTutorial() = 0;

    virtual void SetAvatar(const std::string& fbAppId) = 0;
    virtual void ShowPlayerInfor_OnClick() = 0;
    virtual void ShowPackFromHomeOnClick() = 0;
    virtual void HideLeaderboard(bool hideImgHeader) = 0;

    // The text that tells at which level a feature opens; "" for a feature without one.
    static std::string GetToolTipContentProgression(UNLOCK_PROGRESS unlock_pro, engine::Text* text);

protected:
    static inline engine::Ref<HomeNavigator> current;
};
