// The quest file "uq.txt" as the quest store loads it at start: framed plain JSON. A damaged file is
// kept aside and the quests start again, so loading never throws; what loads must write again.
#include "FuzzInput.h"

#include "core/Static.h"
#include "progression/QuestKeeper.h"

#include "engine/formats/Nrbf.h"
#include "engine/io/Device.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool pointed = [] {
        engine::Device::SetPersistentDataPath(fuzz::Scratch() + "persistent");
        return true;
    }();
    (void)pointed;
    if (size == 0)
        return 0;
    std::string_view rest = fuzz::Text(data + 1, size - 1);
    fuzz::Put(Static::strPathSavedData() + QuestKeeper::kFileName,
              (data[0] & 1) ? std::string(rest) : engine::Nrbf::WriteString(rest));
    QuestKeeper store;
    store.LoadData();
    store.GetQuestJson();
    return 0;
}
