#pragma once

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace CreateInstanceSlots {
// Destroys the object in the slots at once, then makes the template under "UICanvas", keeps it in
// the slots and fades it in with its popup fader. Null when there is no canvas or template.
engine::GameObject* Open(const char* templatePath, engine::Ref<engine::GameObject>& object,
                         engine::Ref<engine::Transform>& transform);
// Fades the object out (its popup fader then destroys it), or destroys it when it has no fader.
void Close(const engine::Ref<engine::GameObject>& object);
} // namespace CreateInstanceSlots

// One plain object of type T, made with T's parameterless constructor on first use and never
// replaced. The subclass keeps the UI object it creates in `m_Object` and `m_Transf`.
template <typename T> class CreateInstance {
public:
    static T& Instance() {
        static T instance;
        return instance;
    }

protected:
    engine::GameObject* OpenUnderUICanvas(const char* templatePath) {
        return CreateInstanceSlots::Open(templatePath, m_Object, m_Transf);
    }
    void CloseFaded() { CreateInstanceSlots::Close(m_Object); }

    engine::Ref<engine::GameObject> m_Object;
    engine::Ref<engine::Transform> m_Transf;
};
