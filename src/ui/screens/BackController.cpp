/*
 * Polls the back key every frame and logs the active scene's name when down.
 */
#include "ui/screens/BackController.h"

#include "shell/widgets/BackKey.h"

#include "engine/io/Log.h"
#include "engine/object/Scene.h"

void BackController::Update() {
    if (BackKey::Down())
        engine::Log::Info("back key in {}", engine::SceneManager::GetActiveScene().name());
}
