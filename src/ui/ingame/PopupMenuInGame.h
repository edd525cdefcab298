#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class Text;
class Toggle;
} // namespace engine

// The pause menu: where the player is, three switches (sound effects, music, control style), Resume,
// and the way out of the match. Each switch has its knob as child 1 and its state label as child 2.
class PopupMenuInGame : public engine::Component {
public:
    engine::Ref<engine::Toggle> tog_sound, tog_music, tog_control;
    engine::Ref<engine::Text> level_infor;
    bool isInited = false;

    // Where the knob and the label of a switch stand, on and off.
    static constexpr float kKnobOnX = 10, kKnobOffX = -67, kLabelOnX = -41, kLabelOffX = 38;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    void Resume_OnClick();
    void Back_MainMenu();
    void Toogle_OnCLick(engine::Toggle* pSender);

    void LoadStatusToggle();
    void SetStatusViewToggle(engine::Toggle* toggle);
    void SetToggleText(engine::Toggle* toggle, bool sound);
    void SetLabelLevelInfor(int level, int curWave, int sumWave);
};
