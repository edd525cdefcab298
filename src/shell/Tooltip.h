#pragma once

#include "engine/loop/Routine.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <any>
#include <string>

namespace engine {
class Text;
}

enum class TOOLTIP_TYPE { NAVI_TIP = 0, NORMAL = 1 };

// A tooltip panel: shown at a world point, pushed back inside its parent, hidden by a touch
// elsewhere, by a timer or by a touch on itself.
class Tooltip : public engine::Component {
public:
    engine::Ref<engine::Text> lbContent;
    engine::RoutineHandle corHide;
    bool isHasEventHideTouchOut = false;
    bool isSortHeightest = false;

    void Show(engine::Vector3 position);
    void SetContent(const std::string& text);
    engine::Text* TextContent() const;
    void SetContentSize(engine::Vector2 size);
    void SetToolTipType(TOOLTIP_TYPE type);
    void SetHideTouchOut();
    void SetDelayHide(float delay);
    void SetHideSelf();
    void HideNow(const std::any& = {});
    void HideSelf(int);
    bool IsShowing() const;
    void SetHightest();

    void OnDisable() override;

    // Moves a centre-pivoted panel at `position` of size `size` inside a parent of `parentSize`
    // centred on the origin. A panel larger than its parent gets both shifts.
    static engine::Vector2 KeepInside(engine::Vector2 position, engine::Vector2 size,
                                      engine::Vector2 parentSize);

private:
    engine::Routine DelayHide(float delay);
};
