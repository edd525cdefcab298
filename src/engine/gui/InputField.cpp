/*
 * Edits a line of UTF-8 text while the field is focused. A click focuses it; Update then takes the
 * frame's typed characters, Backspace and Return, and losing the selection or Return ends the
 * edit. Typing and setText both pass each character through Accepts, and LateUpdate brings the
 * label up to date.
 */
#include "engine/gui/InputField.h"

#include "engine/gui/EventSystem.h"
#include "engine/gui/Text.h"
#include "engine/input/Input.h"
#include "engine/object/GameObject.h"

#include <cctype>

namespace engine {

namespace {
// Reads the length from the lead byte: 0xC3 >> 5 is 6, so two bytes. A stray byte counts as one,
// so loops always advance, and a cut-off character ends with the string.
size_t CharacterLength(const std::string& s, size_t at) {
    unsigned char c = static_cast<unsigned char>(s[at]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    return std::min(n, s.size() - at);
}

size_t CharacterCount(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += CharacterLength(s, i))
        ++n;
    return n;
}

// Steps back over continuation bytes (10xxxxxx) to the lead byte, so a two-byte letter goes whole.
// An empty string stays empty.
void EraseLastCharacter(std::string& s) {
    size_t i = s.size();
    while (i > 0 && (static_cast<unsigned char>(s[i - 1]) & 0xC0) == 0x80)
        --i;
    s.erase(i > 0 ? i - 1 : 0);
}
} // namespace

// Judges one character against the text so far, so callers must append each accepted one before
// asking about the next. A limit of 0 or less means none.
bool InputField::Accepts(const std::string& c) const {
    if (characterLimit > 0 && static_cast<int>(CharacterCount(text_)) >= characterLimit)
        return false;
    if (c.size() == 1 && std::iscntrl(static_cast<unsigned char>(c[0])))
        return false;
    switch (contentType) {
    case ContentType::IntegerNumber:
        return c.size() == 1 &&
               (std::isdigit(static_cast<unsigned char>(c[0])) || (c[0] == '-' && text_.empty()));
    case ContentType::Alphanumeric:
        return c.size() == 1 && std::isalnum(static_cast<unsigned char>(c[0]));
    case ContentType::Standard:
        return true;
    }
    return true;
}

void InputField::setText(std::string text) {
    // Set from code: the same limits as typing.
    std::string kept;
    // Emptied first, so that the limit and the leading minus are judged on the new text alone; the
    // old text is kept to tell whether anything changed.
    std::swap(text_, kept);
    for (size_t i = 0; i < text.size(); i += CharacterLength(text, i)) {
        std::string c = text.substr(i, CharacterLength(text, i));
        if (Accepts(c))
            text_ += c;
    }
    if (text_ != kept)
        onValueChanged.Invoke(text_);
    Show();
}

void InputField::ActivateInputField() {
    if (!IsInteractable())
        return;
    focused_ = true;
    EventSystem::SetSelected(gameObject());
}

void InputField::DeactivateInputField() {
    if (!focused_)
        return;
    // Cleared before the selection: should that lead back here through OnDeselect, the check above
    // returns and onEndEdit fires once.
    focused_ = false;
    if (EventSystem::currentSelected() == gameObject())
        EventSystem::SetSelected(nullptr);
    Show();
    onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_)
        return;
    if (!IsInteractable())
        return DeactivateInputField();
    bool changed = false;
    const std::string& typed = Input::inputString();
    for (size_t i = 0; i < typed.size(); i += CharacterLength(typed, i)) {
        std::string c = typed.substr(i, CharacterLength(typed, i));
        if (Accepts(c)) {
            text_ += c;
            changed = true;
        }
    }
    if (Input::GetKeyDown(Key::Backspace) && !text_.empty()) {
        EraseLastCharacter(text_);
        changed = true;
    }
    // One event covers all of the frame's edits, and it comes before Return can end the edit.
    if (changed)
        onValueChanged.Invoke(text_);
    if (Input::GetKeyDown(Key::Return))
        DeactivateInputField();
}

// The caret is added only to the label, never to the stored text.
void InputField::Show() {
    if (textComponent)
        textComponent->setText(focused_ ? text_ + "|" : text_);
    if (placeholder)
        placeholder->setEnabled(text_.empty() && !focused_);
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Show();
}

} // namespace engine
