#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Text;
}

// The screens' way to a text in the current language together with its style (font, style, size,
// line spacing), and the relabelling of every "Localize"-tagged text after a language change.
class UILocalization : public engine::Component {
public:
    // The persistent component; made on an object of its own when no scene has placed one.
    static UILocalization* Instance();

    void Awake() override;
    void Start() override;

    // Applies the key's style to `text` when given; returns the key's text, which the caller assigns.
    std::string GetLocalizedValue(std::string_view key, engine::Text* text = nullptr);
    // Does nothing for a key the table lacks.
    void SetStyleText(std::string_view key, engine::Text* text);
    // Every tagged text of the loaded objects, active or not, whose object is named after a key gets
    // that key's text and style; the others keep theirs.
    void GetSceneUIText();
    void SetLanguage(int lang);

    std::vector<engine::Ref<engine::Text>> uiTexts;
    // Font names of the engine's font list. The tables name the default one "Teko-Light" (or leave it
    // out) and the other two by these names.
    std::string teko_light = "Default";
    std::string secondFont = "Title";
    std::string thirdFont = "Mono";

private:
    engine::Routine WaitUntilReady();
    static inline engine::Ref<UILocalization> instance;
};
