#pragma once

#include "engine/shots/BaseShot.h"

namespace engine {

// Fans of `wayNum` bullets, `betweenAngle` apart around the centre, fired one fan after another
// until `bulletNum` bullets are out (the last fan may be smaller).
class NWayShot : public BaseShot {
protected:
    int LineCount() const override;
    void FireLine(const Line& line) override;

private:
    int Way() const { return wayNum > 0 ? wayNum : 1; }
};

} // namespace engine
