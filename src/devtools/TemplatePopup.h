#pragma once

#include "online/plugin/SingletonPopup.h"

// A sample popup of the plug-in's framework with nothing on it.
class TemplatePopup : public QOVPlugins::SingletonPopup<TemplatePopup> {
public:
    static constexpr const char* kTemplate = "Dev/Popups/TemplatePopup";
    // The three leading values are the framework's sample arguments; the popup ignores them.
    void Show(int, int, int, bool overlay) { BasePopup::Show({}, overlay, {}); }
};
