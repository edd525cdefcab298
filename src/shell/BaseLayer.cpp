/*
 * Keeps the layers of a UI scene in order and shows the touch effect. A layer's m_SortOder mirrors
 * its place in the LayerManager's stack, and the sibling indexes follow from it. Showing a
 * full-screen layer first moves it to the end of the stack and renumbers the rest, then fades in
 * the top, deactivates the layers below and places background and navigator. The renumbering has
 * to come first, as the second step relies on the numbers.
 */
#include "shell/BaseLayer.h"

#include "core/EventDispatcher.h"
#include "core/ui/TouchEffect.h"
#include "core/ui/UIFader.h"
#include "shell/LayerManager.h"

#include "engine/gui/Canvas.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"
#include "engine/object/Template.h"
#include "engine/render/Animator.h"

using namespace engine;

void BaseLayer::Awake() {
    // The dynamic type is the derived screen's class; until this runs, the field holds BaseLayer.
    _type = typeid(*this);
    if (LayerManager* manager = LayerManager::instance())
        manager->Push(this);
    objUI = GameObject::Find("UICanvas");
    if (!objUI)
        return;
    parentCanvas = objUI->GetComponent<Canvas>();
    if (const Template* effect = Templates::Load("UI/TouchScreen")) {
        touchScreen = Instantiate(*effect, objUI->transform());
        aniTouchScreen = touchScreen->GetComponent<TouchEffect>();
        // Parked far away, so the new effect is out of sight until the first touch.
        touchScreen->transform()->setPosition({10000, 10000, 10000});
    }
}

void BaseLayer::OnDisable() {
    // The effect is not made again: a layer hidden once shows no touch effect afterwards.
    if (touchScreen)
        Destroy(touchScreen.get());
    touchScreen.reset();
}

void BaseLayer::Update() {
    // Reacts only to the first finger and only in the frame it goes down, so holding or dragging
    // does not restart the effect.
    if (Input::touchCount() < 1 || Input::GetTouch(0).phase != TouchPhase::Began || !touchScreen)
        return;
    // The UI's world space is the screen, so the touch point is the effect's position.
    Vector2 p = Input::GetTouch(0).position;
    touchScreen->transform()->setPosition({p.x, p.y, 0});
    touchScreen->transform()->SetSiblingIndex(transform()->GetSiblingIndex() + 1);
    if (aniTouchScreen)
        aniTouchScreen->Restart();
}

void BaseLayer::OnPointerUp(PointerEventData&) {
    EventDispatcher::Instance()->PostEvent(EventID::NOTI_HIDE_TOOL_TIP, {});
}

void BaseLayer::FadeInAsTop() {
    auto* fader = GetComponent<UIFader>();
    if (!fader)
        fader = gameObject()->AddComponent<UIFader>();
    // The fader decides how the layer appears; an animator would fight it.
    if (auto* animator = GetComponent<Animator>())
        DestroyImmediate(animator);
    fader->FadeIn();
}

void BaseLayer::Show(LAYER_TYPE type) {
    // A popup leaves the stack alone, so the layers behind it stay active and keep their numbers.
    if (type == LAYER_TYPE::POPUP) {
        FadeInAsTop();
        transform()->SetSiblingIndex(9999);
        layer_type = type;
        return;
    }
    layer_type = type;
    SortElementToTopStack();
    SortElementSiblingIndex(type);
}

void BaseLayer::UpdateTopLayerWithType() {
    LayerManager* manager = LayerManager::instance();
    // Only the top layer may go on; otherwise the type of a covered layer would decide where the
    // navigator goes.
    if (!manager || manager->refStack().empty() || manager->refStack().back().get() != this)
        return;
    SortElementSiblingIndex(layer_type);
}

void BaseLayer::SortElementToTopStack() {
    LayerManager* manager = LayerManager::instance();
    if (!manager)
        return;
    auto& stack = manager->refStack();
    std::vector<Ref<BaseLayer>> others;
    Ref<BaseLayer> kept;
    for (auto& layer : stack) {
        if (!layer)
            continue; // destroyed layers leave the stack
        // The layer is found by its number, not its address, so numbers must be unique. With 0, 1,
        // 2 on the stack, showing layer 1 leaves 0 as it is, turns 2 into 1, and gives the shown
        // layer 2.
        if (layer->m_SortOder == m_SortOder && !kept)
            kept = layer;
        else
            others.push_back(layer);
    }
    stack.clear();
    for (auto& layer : others) {
        stack.push_back(layer);
        layer->m_SortOder = static_cast<int>(stack.size()) - 1;
    }
    if (kept) {
        stack.push_back(kept);
        kept->m_SortOder = static_cast<int>(stack.size()) - 1;
    }
}

void BaseLayer::SortElementSiblingIndex(LAYER_TYPE type) {
    LayerManager* manager = LayerManager::instance();
    if (!manager || manager->refStack().empty())
        return;
    // A copy, because deactivating layers below runs their OnDisable, and a change to the live
    // stack there would upset the loop.
    auto stack = manager->refStack();
    // If the last layer has been destroyed, its index stands in for its number; after renumbering
    // the two are equal.
    int top = stack.back() ? stack.back()->m_SortOder : static_cast<int>(stack.size()) - 1;
    for (auto& layer : stack) {
        if (!layer)
            continue;
        if (layer->m_SortOder == top) {
            layer->FadeInAsTop();
        } else {
            layer->transform()->SetSiblingIndex(layer->m_SortOder);
            layer->gameObject()->SetActive(false);
        }
    }
    // With top at 2, a BELOW_NAVIGATOR layer goes to index 3 and the navigator to 4, in front of
    // it; for other types the navigator goes to 3.
    manager->SetSiblingBackGround(top);
    if (type == LAYER_TYPE::BELOW_NAVIGATOR) {
        transform()->SetSiblingIndex(top + 1);
        manager->SetSiblingNavigator(top + 2);
    } else {
        manager->SetSiblingNavigator(top + 1);
    }
}
