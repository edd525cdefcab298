#pragma once

#include "engine/object/Component.h"

#include <vector>

// The language popup: one toggle per language in language order, exactly one of them on. Picking
// another language loads its table, relabels the scene's tagged texts and tells the screens that
// build texts in code (CHANGE_LANG).
class PopupSettingLaguage : public engine::Component {
public:
    // The on state of each language's toggle, indexed by language number. The UI toolkit has no
    // toggle widget yet, so the popup keeps the states that its toggles show.
    std::vector<bool> listToggle = std::vector<bool>(12, false);
    bool isContentloaded = false;
    int curId = 0;

    void Start() override;
    void Update() override;

    void ChangeStatus_OnClick(int id);
    void Done_OnClick();

private:
    void ShowStoredLanguage();
};
