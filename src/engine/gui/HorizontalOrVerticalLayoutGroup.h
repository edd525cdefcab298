#pragma once

#include "engine/gui/LayoutGroup.h"

namespace engine {

// Children in a row or a column with spacing. Sizes along the line are the children's own unless
// the group controls them (then a label's preferred size, or an equal share when forced to expand);
// across the line a controlled child fills the group.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    Vector2 Arrange(const std::vector<RectTransform*>& children, Rect area, bool apply) override;
    uint64_t SettingsHash() const override;

private:
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace engine
