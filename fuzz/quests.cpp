// The quest file "uq.txt" as the quest store loads it at start: framed plain JSON. A damaged file is
// kept aside and the quests start again, so loading never throws; what loads must write again.
#include "FuzzInput.h"

#include "progression/quests/QuestKeeper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (!fuzz::PutSaveFile(QuestKeeper::kFileName, data, size))
        return 0;
    QuestKeeper store;
    store.LoadData();
    store.GetQuestJson();
    return 0;
}
