#pragma once

#include "engine/object/Component.h"
#include "engine/object/Ref.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

// A yes/no question. The answer goes to the callback, then the popup hides.
class QuestionPopup : public engine::Component {
public:
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    std::function<void(bool)> OnButtonClickCallback;

    void Show(const std::string& titleText, const std::string& messageText, bool overlay,
              std::function<void(bool)> callback);
    void OnYesClick() { Answer(true); }
    void OnNoClick() { Answer(false); }

private:
    void Answer(bool yes);
};
