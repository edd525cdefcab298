#pragma once

#include "engine/gui/Selectable.h"
#include "engine/gui/UIEvent.h"

#include <string>

namespace engine {

class Graphic;
class Text;

// A one-line text entry (gift codes, player names). A click selects it; typed text then goes in,
// Backspace takes the last character out, and Return or a press elsewhere ends the edit. The
// character limit counts characters, not bytes; 0 means none.
class InputField : public Selectable, public IPointerClickHandler, public IDeselectHandler {
public:
    enum class ContentType { Standard, IntegerNumber, Alphanumeric };
    Ref<Text> textComponent;
    Ref<Graphic> placeholder; // shown while the field is empty
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    UIEvent<const std::string&> onValueChanged;
    UIEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;
    void Update() override;
    void LateUpdate() override;

private:
    bool Accepts(const std::string& character) const;
    void Show();
    std::string text_;
    bool focused_ = false;
};

} // namespace engine
