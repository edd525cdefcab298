#pragma once

class LayerManager;

// The templates of the quests, daily gift, buffs, tutorials and pilot training, and the layers the
// home scene opens from them.
namespace ProgressionTemplates {
inline constexpr const char* kQuestTab = "UI/Quest/IQuestMNG";
inline constexpr const char* kQuestRow = "UI/Quest/ItemQuest";
// A claimed reward flying to its counter: gold, crystals, anything else.
inline constexpr const char* kClaimEffectGold = "UI/Quest/FxClaimGold";
inline constexpr const char* kClaimEffectCrystal = "UI/Quest/FxClaimCrystal";
inline constexpr const char* kClaimEffectMisc = "UI/Quest/FxClaimMisc";
inline constexpr const char* kQuestProgress = "UI/Quest/PopupQuestProgress";
inline constexpr const char* kQuestProgressRow = "UI/Quest/ItemQuestProgression";
inline constexpr const char* kQuestInGame = "UI/Quest/QuestInGame";
inline constexpr const char* kDailyGift = "UI/DailyGift/PopupDailyGift";
inline constexpr const char* kBuffBar = "UI/Buff/BuffControl";
inline constexpr const char* kTutorialUnlock = "UI/Tutorial/TutorialUnlock";
// The level HUD's overlay (not the one TutorialUnlock::Instance() hands out).
inline constexpr const char* kTutorialUnlockHud = "UI/Tutorial/TutorialUnlockHud";
inline constexpr const char* kTutFocus = "UI/Tutorial/TutFocus";
// The first-level tutorial's pointer and kill-all-enemies panel, in the campaign scene's HUD.
inline constexpr const char* kLevelTutorial = "UI/Tutorial/LevelTutorial";
inline constexpr const char* kPilotTrainingTab = "UI/PilotTraining/TabPilotTraining";

// Registers every template above (once per process; later calls do nothing).
void RegisterAll();
// Declares on a scene's layer stack the layers these subsystems open: the quest tab, the daily gift and
// the quest progress popup.
void AddLayers(LayerManager& manager);
} // namespace ProgressionTemplates
