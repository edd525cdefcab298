// A language table under "Data/Localization/": a fault is a content error naming the table.
#include "FuzzInput.h"

#include "core/LocalizationManager.h"

#include "engine/io/ContentError.h"
#include "engine/io/Resources.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::filesystem::path table = fuzz::Scratch() + "assets/Data/Localization/English.json";
    // Kept for the whole run: torn down at exit it would outlive the object world it belongs to.
    static engine::testing::TestHost* const host = [] {
        auto* made = new engine::testing::TestHost();
        fuzz::Put(table, R"({"items": []})");
        engine::Resources::SetRoot(fuzz::Scratch() + "assets");
        engine::SceneManager::Register("FuzzScene", [] {});
        made->LoadScene("FuzzScene");
        return made;
    }();
    (void)host;
    fuzz::Put(table, fuzz::Text(data, size));
    try {
        Localization::LocalizationManager::Instance()->LoadLocalizedText("English");
    } catch (const engine::ContentError&) {
    }
    return 0;
}
