#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

namespace engine {
class InputField;
class Text;
} // namespace engine

// One item row of the admin tool's create form; the row's object is named after the item. Its child 0
// is the selection mark.
class TestItSelect : public engine::Component {
public:
    bool isSelect = false;
    engine::Ref<engine::Text> lbSumItem;
    engine::Ref<engine::InputField> inputSumItem;
    int sumItem = 0;

    void ChangeSelect(bool sl);
    void SelectOnclick();
    bool GetIsSelect() const { return isSelect; }
    int GetSumItem() const { return sumItem; }

private:
    void ShowMark(bool shown);
};
