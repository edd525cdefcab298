#pragma once

#include "core/EventDispatcher.h"
#include "core/ItemName.h"

#include "engine/object/Object.h"

#include <nlohmann/json.hpp>

#include <any>
#include <functional>
#include <memory>
#include <string>

// One quest, daily or achievement: it counts one kind of fact towards the target of its rung and, once
// there, waits for its reward to be claimed. The quest file holds plain records of these fields; the
// store makes the kind (QuestKiller, QuestSpend, ...) from each record.
class IQuest : public std::enable_shared_from_this<IQuest> {
public:
    virtual ~IQuest() = default;

    float curProgress = 0;
    float sumValQuest = 0;
    float valTarget = 0; // RANDOM_SHIP: the SHIP_NAME number of the ship that must make the kills
    float conditionVal = 0;
    bool isFinish = false;
    std::string description;
    std::string name;
    int levelQuest = 0;
    std::string strCondition;
    std::string strTypeQuest;
    ITEM_NAME reward = ITEM_NAME::GOLD_SMALL_AMOUNT;
    float sumReward = 0;
    std::function<void()> act; // the go action; rebuilt, never stored
    bool questFinishViewed = false;
    bool isFinishAll = false;

    // Finishes the quest when its target is reached.
    virtual void CheckStatus();
    virtual void RandomCondition() {}
    virtual void GetContent() {}
    virtual void LoadAct() {}

    // The claim step, after the reward was granted: true when the quest moved to a next rung.
    bool UpdateNewLevelContent();
    void GetContentFromCondition(const std::string& quest_mode, const std::string& quest_type);
    // The achievement bonus on gold rungs: 125 for every 8 campaign levels won past the first 8.
    float GetMultiReward() const;

    // The stored fields, keys in file order. Reading leaves a missing key at its default and throws
    // nlohmann::json::exception for a value of the wrong type.
    nlohmann::ordered_json ToJson() const;
    void FromJson(const nlohmann::json& record);

protected:
    // True the first time it is asked for the live quest dispatcher (which it then makes): the quest's
    // handlers are registered once per dispatcher.
    bool FirstLoadWithDispatcher();
    // Registers a handler of this quest. The dispatcher may outlive the quest (a replaced daily set), so
    // the handler holds the quest weakly and does nothing once it is gone.
    template <typename Q> void Listen(EventID id, void (Q::*handler)(const std::any&)) {
        std::weak_ptr<IQuest> self = weak_from_this();
        ListenWith(id, [self, handler](const std::any& param) {
            if (auto quest = self.lock())
                (static_cast<Q*>(quest.get())->*handler)(param);
        });
    }
    void AddProgress(float amount);
    void SetProgress(float value);
    // The texts and go action of the quest's condition.
    void ApplyConditionTexts();
    void SetGoAction();

private:
    void ListenWith(EventID id, std::function<void(const std::any&)> call);
    engine::ObjectId dispatcher_;
};

// The float carried by a fact; 0 for anything else (a fact without an argument).
float QuestFactValue(const std::any& param);
