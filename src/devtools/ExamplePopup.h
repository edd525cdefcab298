#pragma once

#include "online/plugin/SingletonPopup.h"

#include <string>

namespace engine {
class Text;
}

// A sample popup of the plug-in's framework: one text, shown over the open popups.
class ExamplePopup : public QOVPlugins::SingletonPopup<ExamplePopup> {
public:
    static constexpr const char* kTemplate = "Dev/Popups/ExamplePopup";
    engine::Ref<engine::Text> content;
    void Show(const std::string& text);
};
