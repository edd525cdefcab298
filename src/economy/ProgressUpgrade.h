#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Image;
}

// The upgrade screen's level bar: one segment of ten levels at a time, each segment in its own colour.
// The finished segment fills the bar, the current one grows over it, with a mark at its end.
class ProgressUpgrade : public engine::Component {
public:
    static constexpr int kLevelsPerSegment = 10;

    engine::Ref<engine::Image> img_pre_status, img_cur_status, img_next_upgrade;
    // One colour per segment; the last one also serves every level past the list.
    std::vector<std::string> listImgStatus;
    float maxWidthBar = 300;

    void SetContentBar(int curLevel);
    // Gives the image the width of modeLevel tenths of a segment; returns that width.
    float SetSizeStatus(engine::Image* imgStatus, int modeLevel);
};
