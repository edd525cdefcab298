#pragma once

#include "shell/BaseLayer.h"

#include "engine/io/Log.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Template.h"

#include <memory>
#include <string>
#include <vector>

// The layer stack of a UI scene: every open screen and popup, the top one last. Dies with its scene.
class LayerManager : public engine::Component {
public:
    static LayerManager* instance();

    LayerManager() = default;
    LayerManager(const LayerManager&) = delete;

    engine::Ref<engine::GameObject> bg_transparent;
    engine::Ref<engine::GameObject> layerNavi;
    engine::Ref<engine::GameObject> ratingRequest;

    std::vector<engine::Ref<BaseLayer>>& refStack() { return refStackLayer_; }

    // Declares a layer template the scene can open; C is the template's layer class.
    template <typename C> void AddLayerTemplate(const std::string& path) {
        if (const engine::Template* t = engine::Templates::Load(path))
            templates_.push_back({t, std::make_unique<C>()});
        else
            engine::Log::Error("layer template {} is not registered", path);
    }

    // The open layer of class T, or a new one from every template that is a T (the last one made).
    template <typename T> static T* CreateLayer() {
        LayerManager* m = instance();
        if (!m)
            return nullptr;
        for (auto it = m->refStackLayer_.rbegin(); it != m->refStackLayer_.rend(); ++it)
            if (*it && (*it)->_type == typeid(T))
                return static_cast<T*>(it->get());
        T* made = nullptr;
        for (auto& entry : m->templates_) {
            if (!dynamic_cast<T*>(entry.kind.get()))
                continue;
            engine::GameObject* go = engine::Instantiate(*entry.source, m->transform());
            if (auto* layer = go->GetComponent<T>())
                made = layer;
        }
        return made;
    }

    // Takes the layer of class T off the stack and destroys it; the new top sorts the stack again.
    template <typename T> void RemoveLayer() { RemoveLayerOfType(typeid(T)); }

    void SetSiblingBackGround(int index);
    void SetSiblingNavigator(int index);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Used by the layers themselves.
    void Push(BaseLayer* layer);
    void RemoveLayerOfType(std::type_index type);

private:
    struct LayerTemplate {
        const engine::Template* source;
        std::unique_ptr<BaseLayer> kind; // an unplaced instance, only asked which classes it is
    };
    std::vector<engine::Ref<BaseLayer>> refStackLayer_;
    std::vector<LayerTemplate> templates_;
};
