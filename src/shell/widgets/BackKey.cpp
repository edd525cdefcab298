/*
 * Polls the two keys that count as back, and detects an open popup by its object's name.
 */
#include "shell/widgets/BackKey.h"

#include "engine/input/Input.h"
#include "engine/object/GameObject.h"

#include <string>

using namespace engine;

bool BackKey::Down() {
    return Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back);
}

bool BackKey::IsOpen(std::string_view templateName) {
    return GameObject::Find(std::string(templateName) + "(Clone)") != nullptr;
}
