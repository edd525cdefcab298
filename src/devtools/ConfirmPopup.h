#pragma once

#include "online/plugin/SingletonPopup.h"

#include <functional>
#include <string>

namespace engine {
class Text;
}

// A sample popup of the plug-in's framework: a question whose OK button runs the caller's action.
class ConfirmPopup : public QOVPlugins::SingletonPopup<ConfirmPopup> {
public:
    static constexpr const char* kTemplate = "Dev/Popups/ConfirmPopup";
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    std::function<void()> OnOKClickCallback;
    void Show(const std::string& titleText, const std::string& messageText, bool overlay,
              std::function<void()> callback);
    void OnOKClick();
};
