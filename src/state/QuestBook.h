#pragma once

#include <memory>
#include <string_view>
#include <vector>

class IQuest;

// The quest store as the play state sees it: the daily refresh, the save, and which finished quests
// the player has not seen yet. The quest system's store implements it; the current one is the store the
// registry holds, which the quest system answers for.
class QuestBook {
public:
    using QuestList = std::vector<std::shared_ptr<IQuest>>;

    // The registry's quest store, or null while there is none.
    static QuestBook* Current() { return current ? current() : nullptr; }
    // Installed by the quest system.
    static inline QuestBook* (*current)() = nullptr;

    virtual void CheckRefeshDailyQuest() = 0;
    // False when the quest file could not be written.
    virtual bool SaveQuest() = 0;
    // The finished quests of the daily set (or of the achievements) whose finish is not seen yet, but for
    // those that only actions outside a level finish (spending, adverts): a level does not announce them.
    virtual QuestList UnviewedFinishedInLevel(bool daily) const = 0;
    virtual bool AnyUnviewedFinished(bool daily) const = 0;
    // Whether the quest of this condition is there and its finish not seen yet.
    virtual bool QuestUnviewed(std::string_view condition) const = 0;

protected:
    // Never deleted through the face: the registry owns its store.
    ~QuestBook() = default;
};
