#pragma once

#include "core/LayerType.h"

#include "engine/gui/EventHandlers.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <typeindex>

namespace engine {
class Canvas;
class GameObject;
} // namespace engine
class TouchEffect;

// The base of every screen and popup of a UI scene. A layer pushes itself on the scene's layer
// stack when it is made; Show puts it on top (full-screen layers) or in front (popups).
class BaseLayer : public engine::Component,
                  public engine::IPointerDownHandler,
                  public engine::IPointerUpHandler {
public:
    engine::Ref<engine::GameObject> touchScreen;
    engine::Ref<engine::GameObject> objUI;
    engine::Ref<engine::Canvas> parentCanvas;
    int m_SortOder = 0;
    std::type_index _type = typeid(BaseLayer);
    engine::Ref<TouchEffect> aniTouchScreen;
    LAYER_TYPE layer_type = LAYER_TYPE::OVERLAY_NAVIGATOR;

    int sortStackOrder() const { return m_SortOder; }
    LAYER_TYPE layerType() const { return layer_type; }

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    virtual void RefreshUI() {}
    void OnPointerDown(engine::PointerEventData&) override {}
    void OnPointerUp(engine::PointerEventData&) override;

    void Show(LAYER_TYPE type);
    // When this layer is on top, sorts the stack again as Show would, with the stored type.
    void UpdateTopLayerWithType();

private:
    friend class LayerManager;
    void SortElementToTopStack();
    void SortElementSiblingIndex(LAYER_TYPE type);
    void FadeInAsTop();
};
