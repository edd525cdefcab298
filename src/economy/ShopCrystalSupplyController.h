#pragma once

#include "shell/SingletonLayer.h"

// The shop tab's layer. Placeholder until the shop subsystem: its title, and the page it is asked to
// show (1 the supply shop).
class ShopCrystalSupplyController : public SingletonLayer<ShopCrystalSupplyController> {
public:
    // The page the shop shows when it opens.
    static inline int TabId = 0;
    int activeTab = 0;

    void SetActiveTab(int tab) { activeTab = tab; }
    void OnEnable() override { activeTab = TabId; }
};
