#include "engine/io/Device.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
struct Sighting : Component {
    std::vector<std::string>* log = nullptr;
    void OnBecameVisible() override { log->push_back("visible"); }
    void OnBecameInvisible() override { log->push_back("invisible"); }
};

struct VisibilityTest : ::testing::Test {
    engine::testing::TestHost host;
    std::vector<std::string> log;
    GameObject* camera = nullptr;
    GameObject* ship = nullptr;
    VisibilityTest() {
        SceneManager::Register("Empty", [] {});
        host.LoadScene("Empty");
        Device::SetScreenSize({720, 1280}); // a view 7.2 wide and 12.8 high about the camera
        camera = GameObject::Create("Main Camera");
        camera->setTag("MainCamera");
        camera->AddComponent<Camera>()->orthographicSize = 6.4f;
        ship = GameObject::Create("ship");
        ship->AddComponent<SpriteRenderer>("Unlisted"); // a 1 by 1 stand-in box
        ship->AddComponent<Sighting>()->log = &log;
    }
    std::vector<std::string> At(float x, float y = 0) {
        ship->transform()->setPosition(Vector2{x, y});
        host.Step();
        return std::exchange(log, {});
    }
};
using Seen = std::vector<std::string>;
} // namespace

TEST_F(VisibilityTest, NoticesComeOncePerChangeAtTheScreenEdge) {
    EXPECT_EQ(At(0), Seen{"visible"});
    EXPECT_EQ(At(1), Seen{}) << "moving inside the view changes nothing";
    EXPECT_EQ(At(4.09f), Seen{}) << "its left edge is still inside at 3.59";
    EXPECT_EQ(At(4.11f), Seen{"invisible"}) << "its left edge is past the view's edge at 3.6";
    EXPECT_EQ(At(9), Seen{});
    EXPECT_EQ(At(0, -6.8f), Seen{"visible"}) << "back across the bottom edge";
    EXPECT_EQ(At(0, -7), Seen{"invisible"});
}

TEST_F(VisibilityTest, ParkingInViewCountsAsLeavingAndReuseStartsAfresh) {
    EXPECT_EQ(At(0), Seen{"visible"});
    ship->SetActive(false);
    host.Step();
    EXPECT_EQ(std::exchange(log, {}), Seen{"invisible"}) << "told though parked";
    ship->transform()->setPosition(Vector2{0, 9}); // taken from the pool above the screen
    ship->SetActive(true);
    host.Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(At(0, 6), Seen{"visible"});
    camera->SetActive(false);
    host.Step();
    EXPECT_EQ(std::exchange(log, {}), Seen{"invisible"}) << "without a camera nothing is in view";
}
