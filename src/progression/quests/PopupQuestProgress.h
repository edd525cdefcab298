#pragma once

#include "shell/SingletonLayer.h"

#include "engine/object/Ref.h"

#include <string>

namespace engine {
class GameObject;
}

// The in-level quest progress popup of the result popups: one row per daily quest but the video quest.
// Shown with LayerManager::CreateLayer<PopupQuestProgress>() as a POPUP layer.
class PopupQuestProgress : public SingletonLayer<PopupQuestProgress> {
public:
    std::string templateItemQuestProgress;
    engine::Ref<engine::GameObject> listViewQuest;

    void OnEnable() override;
    void LoadContent();
    void Close_OnClick();
};
