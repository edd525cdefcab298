/*
 * Shows one toast at a time on the UICanvas. ShowMessage swaps in a new copy of the template and
 * passes the text and time to its controller, while Close ends the toast through its fader if it
 * has one.
 */
#include "core/CreateToastMessage.h"

#include "core/ToastMessageController.h"
#include "core/UIFader.h"

#include "engine/io/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

using namespace engine;

void CreateToastMessage::ShowMessage(const std::string& message, float dTime) {
    // Destroyed at once rather than later in the frame, so the old toast never overlaps the new
    // one.
    if (m_Object)
        DestroyImmediate(m_Object.get());
    GameObject* canvas = GameObject::Find("UICanvas");
    const Template* source = Templates::Load(kTemplate);
    if (!canvas || !source) {
        Log::Warning("toast \"{}\" not shown: no UICanvas or toast template", message);
        return;
    }
    GameObject* toast = Instantiate(*source, canvas->transform());
    m_Object = toast;
    m_Transf = toast->transform();
    if (auto* controller = toast->GetComponent<ToastMessageController>())
        controller->ShowMessage(message, dTime);
    if (auto* fader = toast->GetComponent<UIFaderPopup>())
        fader->FadeIn();
}

void CreateToastMessage::Close() {
    if (!m_Object)
        return;
    if (auto* fader = m_Object->GetComponent<UIFaderPopup>())
        fader->FadeOut();
    else
        Destroy(m_Object.get());
}
