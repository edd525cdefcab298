#pragma once

class UIConfig;

// The configuration assets' own consistency, checked once at load so that a fault is reported there,
// naming the file, the row and the key: every enumeration value is a member, every ship has a piece
// item with a picture, the level table covers the campaign, each feature, booster and buff is listed
// once, the supply-shop groups always yield a full stock, and the loot-box lists are long enough for it.
class ConfigCheck {
public:
    static void Check(UIConfig& config);
};
