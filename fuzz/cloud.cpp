// The cloud restore: the six documents as a server gives them back, plain or scrambled. None of the
// forms may throw (a text that does not read gives a fresh record), and what was read must write
// again. The first byte picks the document.
#include "FuzzInput.h"

#include "data/save/DataKeeper.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    std::string text(fuzz::Text(data + 1, size - 1));
    DataKeeper keeper(true, {});
    switch (data[0] % 6) {
    case 0:
        keeper.SetPlayerDataFromJson(text);
        keeper.GetPlayerDataJson();
        break;
    case 1:
        keeper.SetPlayerShipFromJson(text);
        keeper.GetPlayerShipJson();
        break;
    case 2:
        keeper.SetPlayerProgressFromJson(text);
        keeper.GetPlayerProgressJson();
        break;
    case 3:
        keeper.SetPlayerInappFromJson(text);
        keeper.GetPlayerInappJson();
        break;
    case 4:
        keeper.SetTrackingFromJson(text);
        keeper.GetTrackingJson();
        break;
    case 5:
        keeper.SetPilotTrainingFromJson(text);
        keeper.GetPilotTrainingJson();
        break;
    }
    return 0;
}
