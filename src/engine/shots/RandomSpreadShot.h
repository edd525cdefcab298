#pragma once

#include "engine/shots/BaseShot.h"

namespace engine {

// `bulletNum` bullets one after another, each at a random heading within `randomRange` degrees around
// the centre and at a random speed from the speed range.
class RandomSpreadShot : public BaseShot {
public:
    float randomRange = 60;

    RandomSpreadShot() { useRandomSpeed = true; }

protected:
    int LineCount() const override { return bulletNum; }
    void FireLine(const Line& line) override;
};

} // namespace engine
