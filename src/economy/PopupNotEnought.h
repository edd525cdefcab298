#pragma once

#include "shell/SingletonLayer.h"

#include "engine/object/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class Text;
} // namespace engine

// The shortage popup of the home screens: a title, a body and up to three buttons, each leading to where
// the missing thing can be had. A button shows once its action is set; a press removes the popup first
// and then runs the action. The back key only hides the popup: it stays on the layer stack with its
// texts and actions, and the next shortage is handed the same popup.
class PopupNotEnought : public SingletonLayer<PopupNotEnought> {
public:
    using Action = std::function<void()>;

    engine::Ref<engine::Text> txt_title, txt_content;
    // Each has its label as its first child.
    engine::Ref<engine::Button> btnLeft, btnRight, btnCenter;
    Action actCenterBtn, actLeftBtn, actRightBtn;

    void Update() override;

    // Not localised.
    void SetTextHeader(const std::string& text);
    void SetTextContent(const std::string& key);
    void SetActionCenterButton(Action action);
    void SetActionLeftButton(Action action);
    void SetActionRightButton(Action action);
    void SetTextCenterButton(const std::string& key);
    void SetTextLeftButton(const std::string& key);
    void SetTextRightButton(const std::string& key);
    void Switch_Center_OnClick();
    void Switch_Left_OnClick();
    void Switch_Right_OnClick();

    // The usual shortage: created or reused, shown as a popup, with its body and one centre button.
    static PopupNotEnought* ShowShortage(const std::string& bodyKey, const std::string& buttonKey,
                                         Action action);

private:
    static void SetAction(engine::Button* button, Action& slot, Action action);
    static void SetLabel(engine::Button* button, const std::string& key);
    static void Press(const Action& action);
};
