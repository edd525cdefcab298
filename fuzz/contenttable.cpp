// The content tables of "Data/": a fault in one is a content error naming the file and key, and
// nothing else may escape. The first byte picks the table.
#include "FuzzInput.h"

#include "data/content/SaveLoad.h"

#include "engine/io/ContentError.h"

#include <nlohmann/json.hpp>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The readers take an empty text to mean "read the shipped file".
    if (size < 2)
        return 0;
    std::string json(fuzz::Text(data + 1, size - 1));
    try {
        switch (data[0] % 8) {
        case 0:
            SaveLoad::LoadLevel(json);
            break;
        case 1:
            SaveLoad::LoadFormation(json);
            break;
        case 2:
            SaveLoad::LoadEnemy(json);
            break;
        case 3:
            SaveLoad::LoadPath(json);
            break;
        case 4:
            SaveLoad::LoadDropItem(json);
            break;
        case 5:
            SaveLoad::LoadShip(false, json);
            break;
        case 6:
            SaveLoad::LoadShip(true, json);
            break;
        case 7:
            SaveLoad::LoadMobSet(json);
            break;
        }
    } catch (const engine::ContentError&) {
    }
    return 0;
}
