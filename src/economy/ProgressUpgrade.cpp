/*
 * Draws a level as a position inside its ten-level segment. SetContentBar splits the level into a
 * segment, which picks the two colours, and a remainder, which SetSizeStatus turns into the width
 * of the growing bar. That width then places the mark. If an image or the colour list is missing,
 * nothing is changed.
 */
#include "economy/ProgressUpgrade.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"

#include <algorithm>

using namespace engine;

float ProgressUpgrade::SetSizeStatus(Image* imgStatus, int modeLevel) {
    float width = static_cast<float>(modeLevel) / kLevelsPerSegment * maxWidthBar;
    if (auto* rect = imgStatus ? dynamic_cast<RectTransform*>(imgStatus->transform()) : nullptr)
        rect->setSizeDelta({width, rect->sizeDelta().y});
    return width;
}

void ProgressUpgrade::SetContentBar(int curLevel) {
    if (listImgStatus.empty() || !img_pre_status || !img_cur_status || !img_next_upgrade)
        return;
    int last = static_cast<int>(listImgStatus.size()) - 1;
    // Levels past the last colour stay in it (seventy and above with seven colours).
    int segment = std::clamp(curLevel / kLevelsPerSegment, 0, last);
    // With seven colours and a 300-wide bar, level 37 gives segment 3 and remainder 7: colour 3
    // behind, colour 4 over it at width 210. Level 75 is held at segment 6, so both images use
    // colour 6.
    int inSegment = curLevel % kLevelsPerSegment;
    bool empty = curLevel / kLevelsPerSegment == 0 && inSegment == 0;
    img_cur_status->gameObject()->SetActive(!empty);
    img_pre_status->gameObject()->SetActive(true);
    img_pre_status->setSprite(listImgStatus[segment]);
    img_cur_status->setSprite(listImgStatus[segment < last ? segment + 1 : segment]);
    float width = SetSizeStatus(img_cur_status.get(), inSegment);
    auto* mark = dynamic_cast<RectTransform*>(img_next_upgrade->transform());
    auto* bar = dynamic_cast<RectTransform*>(img_cur_status->transform());
    if (mark && bar)
        mark->setAnchoredPosition({width + bar->anchoredPosition().x - 16, mark->anchoredPosition().y});
    img_next_upgrade->gameObject()->SetActive(inSegment != 0);
}
