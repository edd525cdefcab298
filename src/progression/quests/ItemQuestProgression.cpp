/*
 * Fills one progress row in a single pass from the quest handed in and keeps no reference to it,
 * so later progress shows only after another SetContent.
 */
#include "progression/quests/ItemQuestProgression.h"

#include "core/UILocalization.h"
#include "progression/quests/IQuest.h"
#include "progression/quests/QuestDescription.h"

#include "engine/gui/Slider.h"
#include "engine/gui/Text.h"

void ItemQuestProgression::SetContent(const IQuest& quest) {
    if (txt_quest_name) {
        if (UILocalization* words = UILocalization::Instance())
            words->GetLocalizedValue(quest.description, txt_quest_name.get());
        txt_quest_name->setText(QuestDescription::Of(quest));
    }
    // A finished quest shows its target, so progress past it stays hidden: 12 of 10 reads as 10 of
    // 10.
    float shown = quest.isFinish ? quest.sumValQuest : quest.curProgress;
    if (txt_prog)
        txt_prog->setText(QuestDescription::Number(shown) + "/" +
                          QuestDescription::Number(quest.sumValQuest));
    // A target of 0 or less reads as reached.
    if (progSlider)
        progSlider->setValue(
            quest.isFinish || quest.sumValQuest <= 0 ? 1 : quest.curProgress / quest.sumValQuest);
}
