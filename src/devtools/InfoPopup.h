#pragma once

#include "online/plugin/SingletonPopup.h"

#include <string>

namespace engine {
class Text;
}

// A sample popup of the plug-in's framework: a title and a message.
class InfoPopup : public QOVPlugins::SingletonPopup<InfoPopup> {
public:
    static constexpr const char* kTemplate = "Dev/Popups/InfoPopup";
    engine::Ref<engine::Text> title;
    engine::Ref<engine::Text> message;
    void Show(const std::string& titleText, const std::string& messageText, bool overlay);
};
