/*
 * Keeps the current quest tab reachable through Instance: Awake records it in a reference private
 * to this file and OnDestroy clears it. Awake, OnDisable and Update also run their BaseLayer
 * versions.
 */
#include "progression/IQuestMNG.h"

#include "progression/ItemQuest.h"
#include "shell/Tooltip.h"

#include "engine/gui/Button.h"
#include "engine/gui/Text.h"

namespace {
engine::Ref<IQuestMNG> open;
}

IQuestMNG* IQuestMNG::Instance() {
    return open.get();
}

void IQuestMNG::Awake() {
    BaseLayer::Awake();
    open = this;
}
void IQuestMNG::OnEnable() {}
void IQuestMNG::Start() {}
void IQuestMNG::OnDisable() {
    BaseLayer::OnDisable();
}
void IQuestMNG::OnDestroy() {
    // A newer tab may have taken the reference in its own Awake, and the older one must not clear
    // it then.
    if (open.get() == this)
        open.reset();
}
void IQuestMNG::Update() {
    BaseLayer::Update();
}
engine::Text* IQuestMNG::TextToolTip() const {
    // Null without a tooltip, so callers must test the result.
    return toolTip ? toolTip->TextContent() : nullptr;
}
void IQuestMNG::SwitchTab_OnClick(engine::Button*) {}
void IQuestMNG::LoadContentView() {}
void IQuestMNG::UpdateUI() {}
void IQuestMNG::ShowToolTipNotActiveQuest(engine::Vector3, const std::string&) {}
void IQuestMNG::SetViewedFinishDailyQuest() {}
void IQuestMNG::SetViewedFinishWeeklyQuest() {}
void IQuestMNG::CheckEmtryAndShowNoti() {}
void IQuestMNG::SetQuestAds() {}
void IQuestMNG::SortBottomEndQuest() {}
void IQuestMNG::RemoveItemAt(int, QUEST_TAB) {}
