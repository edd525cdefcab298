#pragma once

#include "online/cloudsave/PopupType.h"
#include "online/cloudsave/SaveCompare.h"

#include "engine/loop/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
} // namespace engine
class UIFader;

// The persistent message box of the cloud backup: a plain dialog (title, text, OK and for a question
// cancel) and the comparison dialog that sets the local save beside the server's. Made from its
// template on first use, above every scene's UI, and kept across scenes.
class PopupManager : public engine::Component {
public:
    static constexpr const char* kTemplate = "UI/PopupManager";
    static constexpr int minHeight = 360;
    static constexpr int maxHeight = 700;
    // Room in the frame around the body text.
    static constexpr int kFrameMargin = 186;
    static constexpr float kCompareFadeAfter = 1.0f;
    static constexpr float kCompareAnswerAfter = 1.5f;

    // The manager, made from its template when there is none.
    static PopupManager* Instance();
    static PopupManager* Existing() { return instance.get(); }

    void Awake() override;

    void Show(const std::string& title, const std::string& content, PopupType popupType,
              const std::string& okText, const std::string& cancelText, std::function<void(bool)> action);
    void ShowSaveFileCompare(const SaveCompare& currentSave, const SaveCompare& oldSave,
                             std::function<void(bool)> action);
    void SetButtonSaveText(engine::Transform* buttonTrans, const SaveCompare& compare);
    void ClosePopup();
    engine::Routine DelayAction(float dTime, std::function<void()> callback);

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> normalPopup;
    engine::Ref<engine::GameObject> saveComparePopup;
    engine::Ref<engine::RectTransform> popup;
    engine::Ref<engine::Text> titleT, contentT, okT, cancelT;
    engine::Ref<engine::Button> okButton, cancelButton;
    // The chosen side of the comparison dialog lights up (the states "Save_local" and "Save_server").
    engine::Ref<engine::GameObject> localChosen, serverChosen;

private:
    void PickSave(bool server, std::function<void(bool)> action);
    void SetCompareButtonsEnabled(bool enabled);
    bool compareAnswered = false;
    static inline engine::Ref<PopupManager> instance;
};
