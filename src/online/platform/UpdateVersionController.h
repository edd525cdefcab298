#pragma once

#include "core/SoundManager.h"

#include "engine/object/Component.h"

#include <functional>

// The update prompt: its update button opens this app's store page and leaves the prompt open; its close
// button hides it and runs the close action.
class UpdateVersionController : public engine::Component {
public:
    std::function<void()> closeAction;
    SoundManager::Clip buttonClickSound = nullptr;

    void Show(std::function<void()> action);
    void CloseButton();
    void UpdateButton();

private:
    void PlayClick();
};
