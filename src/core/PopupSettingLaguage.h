#pragma once

#include "engine/gui/Toggle.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <vector>

// The language popup: one toggle per language in language order, exactly one of them on. Picking
// another language loads its table, relabels the scene's tagged texts and tells the screens that
// build texts in code (CHANGE_LANG).
class PopupSettingLaguage : public engine::Component {
public:
    // One toggle per language, in language order; each one's change picks its language.
    std::vector<engine::Ref<engine::Toggle>> listToggle;
    bool isContentloaded = false;
    int curId = 0;

    void Start() override;
    void Update() override;

    void ChangeStatus_OnClick(int id);
    void Done_OnClick();

private:
    void ShowStoredLanguage();
};
