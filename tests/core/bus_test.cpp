/*
 * Drives the event bus through its rules for registering, removing and posting, and checks them by
 * the order in which labels land in one log. The fixture points the file-wide "calls" at its own
 * log, so component methods, free functions and closures can all write there. A test usually
 * registers callbacks, posts, compares the whole log and clears it before going on, so a stray or
 * repeated call shows up as an extra label. The bus belongs to the loaded scene, which is why the
 * fixture loads one before a test body asks for the bus.
 */
#include "core/EventDispatcher.h"
#include "core/QuestEventDispatcher.h"

#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {
// Points at the running test's log, because a free function has no fixture to reach it through. It
// is set by the fixture's constructor and is valid only while that fixture lives.
std::vector<std::string>* calls = nullptr;

// A component, so that its game object can be destroyed while the bus still holds its callback.
// "last" keeps the argument of the latest post, empty when the post carried none.
struct Listener : engine::Component {
    std::string label = "l";
    std::any last;
    void Hear(const std::any& param) {
        calls->push_back(label);
        last = param;
    }
};

void FreeListener(const std::any&) {
    calls->push_back("free");
}

struct Scored {
    int points = 0;
};
struct Cleared {};

struct BusTest : ::testing::Test {
    // Declared before the host and so destroyed after it: a callback that ran while the host shuts
    // down would still find a live log.
    std::vector<std::string> log;
    engine::testing::TestHost host;
    BusTest() {
        calls = &log;
        engine::SceneManager::Register("BusA", [] {});
        engine::SceneManager::Register("BusB", [] {});
        host.LoadScene("BusA");
    }
    Listener* Make(std::string label) {
        // The object takes the label as its name first; the next line moves the string away.
        auto* listener = engine::GameObject::Create(label)->AddComponent<Listener>();
        listener->label = std::move(label);
        return listener;
    }
    // Closures can't be compared, so the owner and the label together stand as the identity. Two
    // calls with the same label give equal callbacks, which lets a test remove one by building it
    // afresh.
    EventDispatcher::Callback Labelled(std::string label) {
        return {this, label, [label](const std::any&) { calls->push_back(label); }};
    }
};
} // namespace

TEST_F(BusTest, PostCallsTheChainInRegistrationOrderAndAThrowEndsIt) {
    EventDispatcher* bus = EventDispatcher::Instance();
    EXPECT_EQ(bus->gameObject()->name(), "Singleton - EventDispatcher");
    EXPECT_EQ(EventDispatcher::Instance(), bus);

    bus->PostEvent(EventID::WaveEnd, 1);
    EXPECT_TRUE(log.empty());

    bus->RegisterListener(EventID::WaveEnd, Labelled("A"));
    bus->RegisterListener(EventID::WaveEnd, &FreeListener);
    bus->RegisterListener(EventID::WaveEnd, Labelled("B"));
    bus->PostEvent(EventID::WaveEnd, {});
    EXPECT_EQ(log, (std::vector<std::string>{"A", "free", "B"}));

    log.clear();
    // The thrower stands ahead of "after" in the chain, so an empty log proves that the exception
    // left PostEvent before the second callback was reached.
    bus->RegisterListener(EventID::UpdateUI,
                          {this, "thrower", [](const std::any&) { throw std::runtime_error("x"); }});
    bus->RegisterListener(EventID::UpdateUI, Labelled("after"));
    EXPECT_THROW(bus->PostEvent(EventID::UpdateUI, {}), std::runtime_error);
    EXPECT_TRUE(log.empty()) << "a throwing callback ends the post";
}

// The first post runs the chain as it stood at its start, A then B, although A removes B on the
// way. The second starts from A, C. A then adds another C, which waits in its turn, so the log
// holds one C and not two.
TEST_F(BusTest, ChangesDuringAPostCountFromTheNextPost) {
    EventDispatcher* bus = EventDispatcher::Instance();
    bus->RegisterListener(EventID::DIVE_END, {this, "A", [this, bus](const std::any&) {
                                                  log.push_back("A");
                                                  bus->RemoveListener(EventID::DIVE_END, Labelled("B"));
                                                  bus->RegisterListener(EventID::DIVE_END, Labelled("C"));
                                              }});
    bus->RegisterListener(EventID::DIVE_END, Labelled("B"));
    bus->PostEvent(EventID::DIVE_END, {});
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B"}));
    log.clear();
    bus->PostEvent(EventID::DIVE_END, {});
    EXPECT_EQ(log, (std::vector<std::string>{"A", "C"})) << "B is gone; the C added now waits";
}

TEST_F(BusTest, RepeatedRegistrationsAndRemovalsByIdentity) {
    EventDispatcher* bus = EventDispatcher::Instance();
    Listener* a = Make("a");
    bus->RegisterListener(EventID::UPDATE_BUFF, {a, &Listener::Hear});
    // The same pair is registered twice on purpose: the bus keeps duplicates and calls both, and a
    // removal takes out one of them, so two calls become one and then none.
    bus->RegisterListener(EventID::UPDATE_BUFF, {a, &Listener::Hear});
    bus->PostEvent(EventID::UPDATE_BUFF, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "a"}));
    EXPECT_EQ(std::any_cast<int>(a->last), 7);

    log.clear();
    Listener* other = Make("other");
    bus->RemoveListener(EventID::UPDATE_BUFF, {other, &Listener::Hear}); // not registered: no-op
    bus->RemoveListener(EventID::UPDATE_BUFF, {a, &Listener::Hear});     // a fresh, equal callback
    bus->PostEvent(EventID::UPDATE_BUFF, {});
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));

    log.clear();
    bus->RemoveListener(EventID::UPDATE_BUFF, {a, &Listener::Hear});
    bus->PostEvent(EventID::UPDATE_BUFF, {});
    bus->RegisterListener(EventID::UPDATE_BUFF, {other, &Listener::Hear});
    bus->PostEvent(EventID::UPDATE_BUFF, {});
    EXPECT_EQ(log, (std::vector<std::string>{"other"})) << "an emptied chain starts afresh";

    log.clear();
    // x and y share their owner and differ in the key, while the free function has no owner at
    // all; neither removal may take x off the chain.
    bus->RegisterListener(EventID::CHANGE_LANG, Labelled("x"));
    bus->RemoveListener(EventID::CHANGE_LANG, Labelled("y"));
    bus->RemoveListener(EventID::CHANGE_LANG, {&FreeListener});
    bus->PostEvent(EventID::CHANGE_LANG, {});
    EXPECT_EQ(log, (std::vector<std::string>{"x"})) << "only the same owner and key is the same closure";
}

TEST_F(BusTest, ExtensionPostsWithoutArgumentAndADestroyedListenerIsPassedOver) {
    Listener* a = Make("a");
    Listener* gone = Make("gone");
    EventDispatcherExtension::RegisterListener(a, EventID::SHIP_READY, {gone, &Listener::Hear});
    EventDispatcherExtension::RegisterListener(a, EventID::SHIP_READY, {a, &Listener::Hear});
    // Filled beforehand, so that finding it empty afterwards proves the post arrived with an empty
    // argument.
    a->last = 5;
    EventDispatcherExtension::PostEvent(a, EventID::SHIP_READY);
    EXPECT_FALSE(a->last.has_value());

    log.clear();
    // Destroyed at once and never unregistered. It stands first in the chain, so the log also
    // shows that the bus goes on to the listener after it.
    engine::DestroyImmediate(gone->gameObject());
    EventDispatcherExtension::PostEvent(a, EventID::SHIP_READY, true);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(std::any_cast<bool>(a->last));
}

TEST_F(BusTest, ASceneChangeEndsTheBusWithItsListeners) {
    // HasInstance only looks, while Instance creates the bus when there is none, so this check has
    // to come before the first use of Instance.
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EventDispatcher::Instance()->RegisterListener(EventID::WaveEnd, Labelled("old"));
    EXPECT_TRUE(EventDispatcher::HasInstance());

    engine::SceneManager::LoadScene("BusB");
    host.Step();
    EXPECT_FALSE(EventDispatcher::HasInstance());
    EXPECT_EQ(engine::GameObject::Find("Singleton - EventDispatcher"), nullptr);

    // The old listener was never removed by hand: had its chain outlived the scene, this post
    // would log "old".
    EventDispatcher::Instance()->PostEvent(EventID::WaveEnd, {});
    EXPECT_TRUE(log.empty());
    EventDispatcher::Instance()->RegisterListener(EventID::WaveEnd, Labelled("new"));
    EventDispatcher::Instance()->PostEvent(EventID::WaveEnd, {});
    EXPECT_EQ(log, (std::vector<std::string>{"new"}));
}

TEST_F(BusTest, ASecondBusRemovesItselfAndTheQuestBusIsApart) {
    EventDispatcher* bus = EventDispatcher::Instance();
    // A second bus made by hand, not through Instance, takes its whole game object with it within
    // a frame, and the first one keeps its place.
    auto* extra = engine::GameObject::Create("extra");
    extra->AddComponent<EventDispatcher>();
    host.Step();
    EXPECT_EQ(engine::GameObject::Find("extra"), nullptr);
    EXPECT_EQ(EventDispatcher::Instance(), bus);

    QuestEventDispatcher* quests = QuestEventDispatcher::Instance();
    EXPECT_NE(static_cast<EventDispatcher*>(quests), bus);
    EXPECT_EQ(quests->gameObject()->name(), "Singleton - QuestEventDispatcher");
    EXPECT_EQ(EventDispatcher::Instance(), bus) << "the quest bus does not take the main bus's place";

    bus->RegisterListener(EventID::NOTI_ENEMY_KILLED, Labelled("main"));
    quests->RegisterListener(EventID::NOTI_ENEMY_KILLED, Labelled("quest"));
    // The quest bus is posted to first although the main bus was registered with first, so the log
    // follows the posts and shows that each bus reaches only its own listener for the same id.
    quests->PostEvent(EventID::NOTI_ENEMY_KILLED, 3);
    bus->PostEvent(EventID::NOTI_ENEMY_KILLED, {});
    EXPECT_EQ(log, (std::vector<std::string>{"quest", "main"}));
}

TEST_F(BusTest, TypedEventsReachTheirTypesListenersAsThemselves) {
    // Nobody listens yet, so this event is lost and not kept for later subscribers: its 1 never
    // appears in the log.
    EventDispatcher::Publish(Scored{1});
    ASSERT_TRUE(EventDispatcher::HasInstance()) << "a post makes the scene's bus";

    EventDispatcher* bus = EventDispatcher::Instance();
    Listener* gone = Make("gone");
    bus->Subscribe<Scored>(this, "first",
                           [this](const Scored& e) { log.push_back(std::to_string(e.points)); });
    bus->Subscribe<Scored>(gone, "gone", [this](const Scored&) { log.push_back("gone"); });
    bus->Subscribe<Cleared>(this, "cleared", [this](const Cleared&) { log.push_back("cleared"); });
    // Negates the points so that the two subscribers can be told apart: Scored{4} gives 4 and then
    // -4, in the order of subscription.
    bus->Subscribe<Scored>(this, "second",
                           [this](const Scored& e) { log.push_back(std::to_string(-e.points)); });
    bus->PostEvent(EventID::None, Scored{9}); // an id post is not a typed one
    engine::DestroyImmediate(gone->gameObject());
    EventDispatcher::Publish(Scored{4});
    // Comparing the whole log also rules out the id post's 9, the destroyed subscriber and the
    // listener of the other type.
    EXPECT_EQ(log, (std::vector<std::string>{"4", "-4"}));
    bus->Post(Cleared{});
    EXPECT_EQ(log.back(), "cleared");
}
