#pragma once

#include "data/config/InventEndlessReward.h"

#include <vector>

// The endless milestone rewards, in order.
class EndlessConfig {
public:
    EndlessConfig() = default;
    explicit EndlessConfig(InventEndlessReward asset) : invent(std::move(asset)) {}

    InventEndlessReward invent;

    const std::vector<EndlessReward>& GetListReward() const { return invent.listEndlessReward; }
    // Null past the list's end.
    const EndlessReward* GetReward(int id) const;
};
