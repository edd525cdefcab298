/*
 * Keeps the open layers of a scene in order, bottom first, and publishes the scene's manager
 * through a static reference. Push numbers a layer by its place in the stack, and removal rebuilds
 * the stack through Push so the numbers stay without gaps.
 */
#include "shell/LayerManager.h"

#include "data/GameData.h"

using namespace engine;

namespace {
Ref<LayerManager> current;
}

LayerManager* LayerManager::instance() {
    return current.get();
}

void LayerManager::Awake() {
    current = this;
}

void LayerManager::OnDestroy() {
    // Another manager may have registered itself by now, and its entry must stay.
    if (current.get() == this)
        current.reset();
}

void LayerManager::Start() {
    GameData* data = GameData::Instance();
    if (!data || !data->dataKeeper)
        return;
    int maxLevel = data->dataKeeper->GetMaxLevel();
    Log::Info("highest reached level {}", maxLevel);
    if ((maxLevel == 3 || maxLevel == 7) && ratingRequest)
        ratingRequest->SetActive(true);
}

void LayerManager::Push(BaseLayer* layer) {
    refStackLayer_.push_back(layer);
    // The sort order equals the stack index, so the third layer gets 2.
    layer->m_SortOder = static_cast<int>(refStackLayer_.size()) - 1;
}

void LayerManager::SetSiblingBackGround(int index) {
    if (bg_transparent)
        bg_transparent->transform()->SetSiblingIndex(index);
}

void LayerManager::SetSiblingNavigator(int index) {
    if (layerNavi)
        layerNavi->transform()->SetSiblingIndex(index);
}

void LayerManager::RemoveLayerOfType(std::type_index type) {
    std::vector<Ref<BaseLayer>> removed;
    std::vector<Ref<BaseLayer>> kept;
    for (auto& layer : refStackLayer_) {
        if (!layer)
            continue; // destroyed layers leave the stack
        if (layer->_type == type)
            removed.push_back(layer);
        else
            kept.push_back(layer);
    }
    // Removing B from A, B, C leaves A with order 0 and C with 1.
    refStackLayer_.clear();
    for (auto& layer : kept)
        Push(layer.get());
    if (removed.empty())
        return;
    BaseLayer* lowest = removed.front().get();
    // Read before Destroy, while the layer is still sure to be usable. Removing a popup does not
    // make the new top layer update.
    bool wasPopup = lowest->layer_type == LAYER_TYPE::POPUP;
    Destroy(lowest->gameObject());
    if (!wasPopup && !refStackLayer_.empty() && refStackLayer_.back())
        refStackLayer_.back()->UpdateTopLayerWithType();
}
