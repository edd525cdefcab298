#pragma once

#include "engine/shots/BaseShot.h"

namespace engine {

// `bulletNum` bullets one after another, each turned `betweenAngle` further than the last (a negative
// angle winds the other way), starting from the centre the pattern had when it began.
class SpiralShot : public BaseShot {
protected:
    int LineCount() const override { return bulletNum; }
    void FireLine(const Line& line) override;
};

} // namespace engine
