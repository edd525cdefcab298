/*
 * Checks that an object hears once when its drawable enters the camera's view and once when it
 * leaves. A component on the ship writes each notice to the fixture's log; a test changes
 * something, steps a frame, then takes the log and empties it, so each check sees only the notices
 * since the last. The cases cover edges, switching off, reuse, reparenting and copies.
 */
#include "engine/io/Device.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <functional>

using namespace engine;

namespace {
// The log is borrowed and starts null, so it must be set before the first frame that could bring a
// notice.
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
        // The size is half the view's height; with the screen's 720 to 1280 shape this puts the
        // edges at 3.6 to each side and 6.4 up and down.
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
    // At -6.8 the box's top edge is at -6.3, just inside the bottom edge at -6.4; at -7 it is at
    // -6.5 and out.
    EXPECT_EQ(At(0, -6.8f), Seen{"visible"}) << "back across the bottom edge";
    EXPECT_EQ(At(0, -7), Seen{"invisible"});
}

TEST_F(VisibilityTest, ParkingInViewCountsAsLeavingAndReuseStartsAfresh) {
    EXPECT_EQ(At(0), Seen{"visible"});
    ship->SetActive(false);
    host.Step();
    EXPECT_EQ(std::exchange(log, {}), Seen{"invisible"}) << "told though parked";
    ship->transform()->setPosition(Vector2{0, 9}); // taken from the pool above the screen
    // At a height of 9 the box starts at 8.5, above the top edge at 6.4, so waking there must
    // bring no notice, not even one left from its earlier life.
    ship->SetActive(true);
    host.Step();
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(At(0, 6), Seen{"visible"});
    camera->SetActive(false);
    host.Step();
    EXPECT_EQ(std::exchange(log, {}), Seen{"invisible"}) << "without a camera nothing is in view";
}

// The pass watches only drawables that may be in view; every way a parked drawable comes back into
// play must bring it back under watch, and a copy made of one in view is seen on its own.
TEST_F(VisibilityTest, EveryWayBackIntoPlayIsSeen) {
    auto* sprite = ship->GetComponent<SpriteRenderer>();
    // Each pair takes the ship's drawable out of play and brings it back by the same route.
    struct Case {
        const char* way;
        std::function<void()> park, wake;
    };
    GameObject* holder = GameObject::Create("holder");
    const Case cases[] = {
        {"the drawable enabled", [&] { sprite->setEnabled(false); }, [&] { sprite->setEnabled(true); }},
        {"its object switched on", [&] { ship->SetActive(false); }, [&] { ship->SetActive(true); }},
        {"its parent switched on",
         [&] {
             ship->transform()->SetParent(holder->transform());
             holder->SetActive(false);
         },
         [&] { holder->SetActive(true); }},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(At(0), Seen{"visible"}) << c.way;
        c.park();
        host.Step();
        EXPECT_EQ(std::exchange(log, {}), Seen{"invisible"}) << c.way;
        host.Step(); // out of the watch now
        c.wake();
        host.Step();
        EXPECT_EQ(std::exchange(log, {}), Seen{"visible"}) << c.way;
        // Undoes the parenting of the last case; the others never gave the ship a parent.
        ship->transform()->SetParent(nullptr);
        // Moves the ship out of view and drops the notice, so the next case's move to 0 is again
        // an entry.
        At(9);
    }

    GameObject* late = GameObject::Create("late");
    late->AddComponent<Sighting>()->log = &log;
    // A frame passes with nothing to draw, so the drawable joins an object already in play.
    host.Step();
    late->AddComponent<SpriteRenderer>("Unlisted");
    host.Step();
    EXPECT_EQ(std::exchange(log, {}), Seen{"visible"}) << "a drawable added to an object in play";

    // The loop left the ship out of view. Its own entry has to be over before the copy is made, so
    // that the single notice can only be the copy's.
    At(0);
    log.clear();
    Instantiate(*ship);
    host.Step();
    EXPECT_EQ(std::exchange(log, {}), Seen{"visible"}) << "the copy, once";
}
