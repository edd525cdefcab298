#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <any>
#include <string>

namespace engine {
class GameObject;
}
class PopupDetailTraining;

// The older gold-paid skill list: one cell per skill of the upgrade asset's training list. No screen
// opens it.
class PilotTrainingController : public engine::Component {
public:
    engine::Ref<engine::GameObject> listTraining;
    std::string templateItemTraining;
    engine::Ref<PopupDetailTraining> popupDetail;

    void Start() override;
    void LoadContentView();
    void ShowDetailTraining(int id);
    // The cells' own refresh is empty, so nothing redraws.
    void RefreshUI(const std::any& /*obj*/) {}
};
