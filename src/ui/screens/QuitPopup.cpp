/*
 * Answers the quit question: yes ends the application, while no and the back key only remove the
 * popup.
 */
#include "ui/screens/QuitPopup.h"

#include "shell/widgets/BackKey.h"

#include "engine/loop/Application.h"

void QuitPopup::Yes() {
    engine::Application::Quit();
}

void QuitPopup::No() {
    LayerManager::instance()->RemoveLayer<QuitPopup>();
}

void QuitPopup::Update() {
    BaseLayer::Update();
    if (BackKey::Down())
        No();
}
