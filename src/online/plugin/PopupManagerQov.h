#pragma once

#include "online/plugin/BasePopup.h"

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"

#include <string>
#include <typeinfo>
#include <vector>

namespace engine {
class Canvas;
class Transform;
} // namespace engine

namespace QOVPlugins {

// The plug-in's persistent popup manager, made from the template "PopupManager": the popup canvas, the
// shade that dims what lies below the top popup, the popup templates and the shared stack of open popups.
class PopupManagerQov : public engine::Component {
public:
    static constexpr const char* kTemplate = "PopupManager";

    engine::Ref<engine::Canvas> canvas;
    int defaultSortingOrder = 0;
    bool usingDefaultTransparent = true;
    // A popup template and the popup class it makes.
    struct PopupTemplate {
        std::string path;
        const std::type_info* kind;
    };
    template <typename T> static PopupTemplate Entry(std::string path) {
        return {std::move(path), &typeid(T)};
    }
    std::vector<PopupTemplate> popupTemplates;
    // Popups of other folders (the developer samples) join every manager's list from here.
    static void AddPopupTemplate(PopupTemplate entry) { extraTemplates().push_back(std::move(entry)); }
    engine::Ref<engine::GameObject> transparent;
    engine::Ref<engine::Transform> mTransparentTrans;
    BasePopup::Stack popupStacks;
    engine::Ref<engine::Transform> parent;

    static PopupManagerQov* Instance();
    static PopupManagerQov* Preload() { return Instance(); }

    void Awake() override;

    // A copy of the first template whose popup is a T, under `parent`; null when no template is one.
    template <typename T> T* CheckInstancePopupPrebab() {
        for (const PopupTemplate& entry : popupTemplates) {
            const engine::Template* source = engine::Templates::Load(entry.path);
            if (!source || !IsOfType<T>(entry))
                continue;
            engine::GameObject* copy = engine::Instantiate(*source, parent ? parent.get() : transform());
            return copy->GetComponent<T>();
        }
        return nullptr;
    }
    template <typename T> static T* CreateNewInstance() {
        PopupManagerQov* manager = Instance();
        return manager ? manager->template CheckInstancePopupPrebab<T>() : nullptr;
    }
    template <typename T> static bool IsOfType(const PopupTemplate& entry) {
        return *entry.kind == typeid(T);
    }
    // A copy of the template `name`, named "[name]" and kept across scene changes, and its T.
    template <typename T> static T* LoadResource(const std::string& name) {
        const engine::Template* source = engine::Templates::Load(name);
        if (!source)
            return nullptr;
        engine::GameObject* copy = engine::Instantiate(*source);
        copy->setName("[" + name + "]");
        engine::DontDestroyOnLoad(copy);
        return copy->GetComponent<T>();
    }

    void ChangeTransparentOrder(engine::Transform* topPopupTransform, bool active);
    bool SequenceHidePopup();
    void SetSortingOrder(int order);
    void ResetOrder();

private:
    static std::vector<PopupTemplate>& extraTemplates() {
        static std::vector<PopupTemplate> extra;
        return extra;
    }
    static inline engine::Ref<PopupManagerQov> mInstance;
};

} // namespace QOVPlugins
