// A language table under "Data/Localization/": a fault is a content error naming the table.
#include "FuzzInput.h"

#include "core/LocalizationManager.h"

#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path table = fuzz::Scratch() + "assets/Data/Localization/English.json";
    static const bool registered = [] {
        engine::Resources::SetRoot(fuzz::Scratch() + "assets");
        engine::SceneManager::Register("FuzzScene", [] {});
        return true;
    }();
    (void)registered;
    // A host per input: when it goes, the world goes with it, and so does the localisation singleton
    // living in it, so that a run ends with nothing left over.
    engine::testing::TestHost host;
    host.LoadScene("FuzzScene");
    fuzz::Put(table, fuzz::Text(data, size));
    try {
        Localization::LocalizationManager::Instance()->LoadLocalizedText("English");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
