/*
 * Opens and closes a UI object held in the caller's two slots, which CreateInstance supplies from
 * its own members.
 */
#include "core/ui/CreateInstance.h"

#include "core/ui/UIFaderPopup.h"

#include "engine/io/Log.h"
#include "engine/object/Template.h"

using namespace engine;

namespace CreateInstanceSlots {

GameObject* Open(const char* templatePath, Ref<GameObject>& object, Ref<Transform>& transform) {
    // The old object goes before the canvas and template are looked up, so a failed open still
    // leaves it destroyed.
    if (object)
        DestroyImmediate(object.get());
    GameObject* canvas = GameObject::Find("UICanvas");
    const Template* source = Templates::Load(templatePath);
    if (!canvas || !source) {
        Log::Warning("{} not shown: no UICanvas or no such template", templatePath);
        return nullptr;
    }
    GameObject* made = Instantiate(*source, canvas->transform());
    object = made;
    transform = made->transform();
    if (auto* fader = made->GetComponent<UIFaderPopup>())
        fader->FadeIn();
    return made;
}

// The slot is not cleared here: while the fade runs it still holds the object.
void Close(const Ref<GameObject>& object) {
    if (!object)
        return;
    if (auto* fader = object->GetComponent<UIFaderPopup>())
        fader->FadeOut();
    else
        Destroy(object.get());
}

} // namespace CreateInstanceSlots
