#pragma once

#include "online/plugin/SingletonPopup.h"

#include "engine/gui/Text.h"

#include <string>

// The sample win and lose boards of the plug-in's framework: the score as a whole number.
template <typename T> class ScorePopup : public QOVPlugins::SingletonPopup<T> {
public:
    engine::Ref<engine::Text> yourScore;
    void Show(int score, bool overlay) {
        if (yourScore)
            yourScore->setText(std::to_string(score));
        QOVPlugins::BasePopup::Show({}, overlay, {});
    }
};

class WinPopup : public ScorePopup<WinPopup> {
public:
    static constexpr const char* kTemplate = "Dev/Popups/WinPopup";
};

class LosePopup : public ScorePopup<LosePopup> {
public:
    static constexpr const char* kTemplate = "Dev/Popups/LosePopup";
};
