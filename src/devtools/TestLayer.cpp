/*
 * Walks a fixed table of screens and shows each one that can be reached, collecting the names of
 * those that opened.
 */
#include "devtools/TestLayer.h"

#include "economy/GachaController.h"
#include "economy/UIShopController.h"
#include "economy/UIUpgradeController.h"
#include "ui/screens/UIHomeController.h"

#include "engine/io/Log.h"

namespace {
// Reports false when the class has no instance, so the caller can log it instead of counting it as
// opened.
template <typename T> bool Open() {
    T* layer = T::GetInstance();
    if (layer)
        layer->Show(LAYER_TYPE::OVERLAY_NAVIGATOR);
    return layer != nullptr;
}

struct Screen {
    const char* name;
    bool (*open)(); // null: the class is not in the game yet
};
} // namespace

std::vector<std::string> TestLayer::testLayer() {
    static const Screen screens[] = {
        {"UIShopController", &Open<UIShopController>}, {"UIUpgradeController", &Open<UIUpgradeController>},
        {"UIHomeController", &Open<UIHomeController>}, {"UIQuestController", nullptr},
        {"GachaController", &Open<GachaController>},
    };
    std::vector<std::string> opened;
    for (const Screen& screen : screens) {
        // The pointer is tested before the call, as UIQuestController has none. A null entry and a
        // missing instance end in the same log line.
        if (screen.open && screen.open())
            opened.push_back(screen.name);
        else
            engine::Log::Info("TestLayer: {} is not registered, skipped", screen.name);
    }
    return opened;
}
