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
class IQuest {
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
    // the handler holds the quest's life token and does nothing once the quest is gone.
    template <typename Q> void Listen(EventID id, void (Q::*handler)(const std::any&)) {
        Q* self = static_cast<Q*>(this);
        std::weak_ptr<const char> alive = registration_.token;
        ListenWith(id, [self, alive, handler](const std::any& param) {
            if (!alive.expired())
                (self->*handler)(param);
        });
    }
    void AddProgress(float amount);
    void SetProgress(float value);
    // The texts and go action of the quest's condition.
    void ApplyConditionTexts();
    void SetGoAction();

private:
    // Which dispatcher the handlers went to, and the token they hold. A copy of a quest is a new quest:
    // it has registered nowhere and gets its own token.
    struct Registration {
        std::shared_ptr<const char> token = std::make_shared<const char>('q');
        engine::ObjectId dispatcher;
        Registration() = default;
        Registration(const Registration&) : Registration() {}
        Registration& operator=(const Registration&) { return *this; }
    };

    void ListenWith(EventID id, std::function<void(const std::any&)> call);
    Registration registration_;
};

// The float carried by a fact; 0 for anything else (a fact without an argument).
float QuestFactValue(const std::any& param);
