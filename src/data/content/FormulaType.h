#pragma once

// Balance presets; only LowInflation in GameData::formulaType changes a result (endless wave gold).
enum class FormulaType {
    HighInflation = 0,
    LowInflation = 1,
    KV1 = 2,
    Low = 3,
    Medium = 4,
    High = 5,
    ExHigh = 6
};
