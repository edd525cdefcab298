/*
 * Keeps at most one overlay on the UICanvas: Open replaces the one it holds with a fresh copy of
 * the template, and Close fades it out, or destroys it outright when it has no fader.
 */
#include "core/CreateLoading.h"

#include "core/LoadingInGameController.h"
#include "core/UIFader.h"

#include "engine/io/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"

using namespace engine;

void CreateLoading::Open(float timeOut) {
    // Removed before the checks below, so an Open that fails also leaves no old overlay.
    if (m_Object)
        DestroyImmediate(m_Object.get());
    GameObject* canvas = GameObject::Find("UICanvas");
    const Template* source = Templates::Load(kTemplate);
    if (!canvas || !source) {
        Log::Warning("network overlay not shown: no UICanvas or overlay template");
        return;
    }
    GameObject* overlay = Instantiate(*source, canvas->transform());
    m_Object = overlay;
    m_Transf = overlay->transform();
    // A negative timeOut leaves the controller's own value in place.
    if (timeOut >= 0)
        if (auto* controller = overlay->GetComponent<LoadingInGameController>())
            controller->SetTimeOut(timeOut);
    if (auto* fader = overlay->GetComponent<UIFaderPopup>())
        fader->FadeIn();
}

void CreateLoading::Close() {
    if (!m_Object)
        return;
    if (auto* fader = m_Object->GetComponent<UIFaderPopup>())
        fader->FadeOut();
    else
        Destroy(m_Object.get());
}
