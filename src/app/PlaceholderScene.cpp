#include "app/PlaceholderScene.h"

#include "engine/input/Input.h"
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

#include <cmath>

using namespace engine;

namespace {
// Leaves on Escape or the back key, and lets the ship sway so a window shows the loop running.
class PlaceholderDriver : public Component {
public:
    Ref<Transform> ship;
    void Update() override {
        if (Input::GetKeyDown(Key::Escape) || Input::GetKeyDown(Key::Back))
            Application::Quit();
        if (ship)
            ship->setPosition({std::sin(Time::time()) * 1.5f, -4, 0});
    }
};

GameObject* Sprite(const char* name, Vector3 position, float scale, const char* layer) {
    auto* go = GameObject::Create(name);
    go->transform()->setPosition(position);
    go->transform()->setLocalScale({scale, scale, 1});
    auto* sprite = go->AddComponent<SpriteRenderer>(name);
    sprite->setSortingLayerName(layer);
    return go;
}
} // namespace

void BuildPlaceholderScene() {
    auto* cameraObject = GameObject::Create("Main Camera");
    cameraObject->setTag("MainCamera");
    cameraObject->transform()->setPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>();

    for (int i = 0; i < 24; ++i)
        Sprite("placeholder_star", {std::fmod(i * 1.37f, 7.f) - 3.5f, std::fmod(i * 2.71f, 12.f) - 6, 0}, 1,
               "Background");
    for (int i = 0; i < 5; ++i)
        Sprite("placeholder_enemy", {-2.4f + i * 1.2f, 3, 0}, 1, "Enemy");
    auto* ship = Sprite("placeholder_ship", {0, -4, 0}, 1, "Player");
    Sprite("placeholder_coin", {1.5f, 0, 0}, 1, "Item");

    auto* driver = GameObject::Create("Placeholder")->AddComponent<PlaceholderDriver>();
    driver->ship = ship->transform();
}
