// The readers of the files in the save folder: the framed text, the user-data map "ud.txt" and the six
// save documents. The first byte picks the file and whether the rest is framed first (so that the
// fuzzer reaches the JSON inside). None of them may throw: a damaged file gives a fresh record.
#include "FuzzInput.h"

#include "data/content/SaveLoad.h"
#include "data/save/DataKeeper.h"
#include "data/save/UserDataMap.h"

#include "engine/formats/Nrbf.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    const uint8_t choice = data[0];
    std::string_view rest = fuzz::Text(data + 1, size - 1);
    const std::string& folder = fuzz::Scratch();
    static const char* const kFiles[] = {UserDataMap::kFileName,        DataKeeper::kPlayerDataFile,
                                         DataKeeper::kPlayerShipFile,   DataKeeper::kPlayerProgressFile,
                                         DataKeeper::kPlayerInappFile,  DataKeeper::kTrackingDataFile,
                                         DataKeeper::kPilotTrainingFile};
    const int file = (choice & 0x7F) % 7;
    fuzz::Put(folder + kFiles[file], (choice & 0x80) ? std::string(rest) : engine::Nrbf::WriteString(rest));
    SaveLoad::ReadText(folder, kFiles[file]);
    DataKeeper keeper(true, {});
    switch (file) {
    case 0: {
        UserDataMap map;
        map.Load(folder);
        map.Save(folder);
        break;
    }
    case 1:
        keeper.LoadPlayerData(folder);
        break;
    case 2:
        keeper.LoadPlayerShip(folder);
        break;
    case 3:
        keeper.LoadPlayerProgress(folder);
        break;
    case 4:
        keeper.LoadPlayerInapp(folder);
        break;
    case 5:
        keeper.LoadTrackingData(folder);
        break;
    case 6:
        keeper.LoadPilotTraining(folder);
        break;
    }
    return 0;
}
