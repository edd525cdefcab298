#pragma once

#include "economy/BoxType.h"

#include <array>
#include <string>

namespace engine {
class Image;
}

// The box and face sprites of each supply box, set in a result popup's template.
struct BoxPictures {
    std::array<std::string, kBoxTypeCount> box, face;

    // The box image takes the box of `type`, both face images its face; a type outside the kinds
    // changes nothing.
    void ChangeViewBox(BOX_TYPE type, engine::Image* imgBox, engine::Image* imgFace,
                       engine::Image* imgFaceVariable) const;
};
