#pragma once

#include "core/Static.h"
#include "data/GameData.h"
#include "data/types/QuestConditions.h"
#include "progression/quests/IQuest.h"

#include <string>

// What the eight quest kinds share: the condition of the kind's own enumeration, drawing it, loading the
// rung of (kind, condition) and registering the kind's handlers once per dispatcher.
template <typename Condition, QUEST_TYPE2 Kind> class QuestKind : public IQuest {
public:
    Condition condition{};

    static std::string KindName() { return ToString(Kind); }
    std::string ConditionName() const {
        return std::string(QuestConditions::Name(Kind, static_cast<int>(condition)));
    }
    // The condition named, as the quest file stores it; false when the name is no member of the kind.
    bool SetCondition(std::string_view conditionName) {
        auto parsed = QuestConditions::Parse(Kind, conditionName);
        if (parsed)
            condition = static_cast<Condition>(*parsed);
        return parsed.has_value();
    }

    void RandomCondition() override {
        auto draws = QuestConditions::DailyDraws(Kind);
        if (!draws.empty())
            SetCondition(draws[Static::rng.Next(static_cast<int>(draws.size()))]);
    }
    void GetContent() override {
        GetContentFromCondition(KindName(), ConditionName());
        ApplyConditionTexts();
        OnNewRung();
        LoadAct();
    }
    void LoadAct() override {
        SetGoAction();
        if (FirstLoadWithDispatcher())
            RegisterHandlers();
    }

protected:
    // The constructors' work. Virtual calls are not made from a base constructor, so each kind runs it.
    void Make(bool isNew) {
        if (!isNew)
            return;
        RandomCondition();
        ResetCount();
        GetContent();
    }
    void Make(Condition made, bool isNew) {
        condition = made;
        if (isNew)
            ResetCount();
        GetContent();
    }
    virtual void RegisterHandlers() {}
    // Anything a kind draws anew with every rung.
    virtual void OnNewRung() {}
    bool Is(Condition wanted) const { return condition == wanted; }

private:
    void ResetCount() {
        if (GameData* data = GameData::Instance(); data && data->dataKeeper)
            data->dataKeeper->ResetCountFinishQuest(KindName(), ConditionName());
    }
};
