#pragma once

#include "engine/shots/BaseShot.h"

namespace engine {

// `bulletNum` bullets one after another along one heading, `nextLineDelay` apart.
class LinearShot : public BaseShot {
protected:
    int LineCount() const override { return bulletNum; }
    void FireLine(const Line& line) override;
};

} // namespace engine
