#pragma once

#include "engine/shots/BaseShot.h"

namespace engine {

// `bulletNum` bullets at once, evenly round the full circle, the first along the centre.
class CircleShot : public BaseShot {
protected:
    int LineCount() const override { return 1; }
    void FireLine(const Line& line) override;
};

} // namespace engine
