#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <string>

namespace engine {
class Text;
}

namespace Localization {

// Shows one key's text on its own object's label and follows language changes.
class LocalizedText : public engine::Component {
public:
    std::string key;
    std::string replaceValue;
    std::string replaceValue2;

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    // The key's text with the two values in place of {0} and {1}; a key without text leaves the
    // label as it was.
    void ChangeText(const std::string& key, const std::string& replaceValue,
                    const std::string& replaceValue2);
    void OnLanguageChange();

private:
    engine::Routine WaitAndShow();

    engine::Ref<engine::Text> text;
    int subscription = 0;
};

} // namespace Localization
