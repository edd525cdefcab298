#pragma once

#include "engine/object/Component.h"

// Lifts an object above the rest of the UI with a canvas of its own in the "UI" sorting layer.
class SortingUI : public engine::Component {
public:
    void SetHighestSorting();
    void SetNormal();
};
