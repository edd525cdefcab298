#pragma once

// The templates of the pilot-training tab and of the older skill list.
namespace TrainingTemplates {
inline constexpr const char* kOlderSkillList = "UI/PilotTraining/PilotTrainingController";
inline constexpr const char* kOlderSkillCell = "UI/PilotTraining/ItemTraining";

void RegisterAll();
} // namespace TrainingTemplates
