/*
 * Drives the engine's objects frame by frame through a TestHost and checks callback order,
 * templates, transforms, scene loads, lookups and the update pass. Test components append labels
 * to a log owned by the fixture and reached through objectJournal, so an expected order is written
 * as a list of strings. Awake and OnEnable run inside the call that adds or activates an active
 * object, while Start and the per-frame callbacks wait for host.Step. Tests therefore clear the
 * log between phases and compare what one phase alone produced.
 */
#include "engine/loop/Application.h"
#include "engine/loop/Random.h"
#include "engine/loop/Routine.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Scene.h"
#include "engine/object/Template.h"
#include "engine/object/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>

using namespace engine;

namespace {
// Recorders are also made by template builders and by copying, where no fixture is at hand, so
// they find the log through this pointer. It has to be set before the first recorder wakes.
std::vector<std::string>* objectJournal = nullptr;

struct ObjectRecorder : Component {
    ObjectRecorder() = default;
    // On an active object Awake runs inside AddComponent, too early for a label assigned
    // afterwards. Passing the label here gets it into the first log entries.
    explicit ObjectRecorder(std::string l) : label(std::move(l)) {}
    std::string label = "r";
    void Awake() override { objectJournal->push_back(label + ".Awake"); }
    void OnEnable() override { objectJournal->push_back(label + ".OnEnable"); }
    void Start() override { objectJournal->push_back(label + ".Start"); }
    void FixedUpdate() override { objectJournal->push_back(label + ".FixedUpdate"); }
    void Update() override { objectJournal->push_back(label + ".Update"); }
    void LateUpdate() override { objectJournal->push_back(label + ".LateUpdate"); }
    void OnDisable() override { objectJournal->push_back(label + ".OnDisable"); }
    void OnDestroy() override { objectJournal->push_back(label + ".OnDestroy"); }
};

struct ObjectTest : ::testing::Test {
    // Declared before host, so it is destroyed after it, and a callback that runs while the host
    // goes down still has a log to write to.
    std::vector<std::string> log;
    engine::testing::TestHost host;
    ObjectTest() {
        // Set before the scene load, since anything that wakes from then on writes through it.
        objectJournal = &log;
        SceneManager::Register("Empty", [] {});
        host.LoadScene("Empty");
    }
};
} // namespace

TEST_F(ObjectTest, FrameOrderRunsFixedStepsBeforeUpdateAndDestroysLast) {
    auto* go = GameObject::Create("a");
    go->AddComponent<ObjectRecorder>();
    EXPECT_EQ(log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    log.clear();
    // A frame of 0.02 seconds is long enough for one fixed step, and Start comes before even that.
    host.Step(1, 0.02);
    EXPECT_EQ(log, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    log.clear();
    Destroy(go);
    EXPECT_TRUE(log.empty()) << "destroy waits for the end of the frame";
    // Destroy only marks the object, so a Ref can still be taken here; it reads false after the
    // frame that removes it.
    Ref<GameObject> ref(go);
    host.Step(1, 0.01); // too short for a fixed step
    // An object marked for destruction still gets that frame's Update and LateUpdate. Start is
    // absent because it already ran in the frame before.
    EXPECT_EQ(log, (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST_F(ObjectTest, TemplateFieldsAreSetBeforeAwake) {
    // The builder assigns labels after AddComponent, which works only because waking is held back
    // until the whole tree is built. Had Awake run at once, the log would show the default "r".
    Templates::Register("Prefabs/Test/Thing", [](GameObject& root) {
        root.AddComponent<ObjectRecorder>()->label = "thing";
        auto* child = GameObject::Create("Child", root.transform());
        child->AddComponent<ObjectRecorder>()->label = "child";
    });
    GameObject* go = Instantiate(*Templates::Load("Prefabs/Test/Thing"), Vector3{1, 2, 0});
    // The name is the last part of the template's path with "(Clone)" added.
    EXPECT_EQ(go->name(), "Thing(Clone)");
    EXPECT_EQ(go->transform()->position(), (Vector3{1, 2, 0}));
    // Parents wake before children, and each object finishes both Awake and OnEnable before the
    // next one begins.
    EXPECT_EQ(log,
              (std::vector<std::string>{"thing.Awake", "thing.OnEnable", "child.Awake", "child.OnEnable"}));
    EXPECT_EQ(Templates::Load("Prefabs/Test/None"), nullptr);

    // Copying a live object adds the suffix to the name it already has and brings its children
    // along.
    GameObject* copy = Instantiate(*go);
    EXPECT_EQ(copy->name(), "Thing(Clone)(Clone)");
    EXPECT_NE(copy->transform()->Find("Child"), nullptr);
}

// A screen switched on starts a fade on one of its pages from its OnEnable: the whole tree is active
// before any OnEnable runs, so the page's routine starts (it once did not, and the page stayed clear).
namespace {
struct Page : Component {
    int steps = 0;
    // The loop has no exit of its own, so the count stops only when the engine ends the routine.
    Routine Count() {
        while (true) {
            ++steps;
            co_await NextFrame();
        }
    }
};
struct Screen : Component {
    Ref<Page> page;
    // Recorded inside OnEnable, because a look after activation would find the page active
    // whatever the order had been.
    bool pageActive = false;
    void OnEnable() override {
        pageActive = page && page->gameObject()->activeInHierarchy();
        if (page)
            page->StartRoutine(page->Count());
    }
};
} // namespace

TEST_F(ObjectTest, AnOnEnableFindsItsChildrenActiveAndStartsTheirRoutines) {
    auto* parent = GameObject::Create("screen");
    // Switched off before the components are added, so that OnEnable waits until the page has been
    // linked.
    parent->SetActive(false);
    auto* child = GameObject::Create("page", parent->transform());
    Page* page = child->AddComponent<Page>();
    Screen* screen = parent->AddComponent<Screen>();
    screen->page = page;
    parent->SetActive(true);
    EXPECT_TRUE(screen->pageActive);
    host.Step(3);
    // At least 3, because the count depends on whether the routine takes its first step when
    // started or in the next frame.
    EXPECT_GE(page->steps, 3);
    // Switched off, the page's routine ends with it.
    parent->SetActive(false);
    int steps = page->steps;
    host.Step(2);
    EXPECT_EQ(page->steps, steps);
}

TEST_F(ObjectTest, DeactivationCascadesAndReactivationDoesNotAwakeAgain) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent->transform());
    child->AddComponent<ObjectRecorder>("c");
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    // activeSelf is the object's own switch and stays on; activeInHierarchy also needs every
    // parent to be on.
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
    EXPECT_EQ(GameObject::Find("c"), child);
    parent->SetActive(false);
    EXPECT_EQ(GameObject::Find("c"), nullptr) << "Find skips inactive objects";
    // The argument says whether inactive objects are included, and the recorder is now on one.
    EXPECT_NE(FindObjectOfType<ObjectRecorder>(true), nullptr);
    EXPECT_EQ(FindObjectOfType<ObjectRecorder>(false), nullptr);
}

TEST_F(ObjectTest, RefReadsNullAfterDestroyEvenWhenTheSlotIsReused) {
    auto* a = GameObject::Create("a");
    auto* rec = a->AddComponent<ObjectRecorder>();
    Ref<GameObject> refObject(a);
    Ref<ObjectRecorder> refComponent(rec);
    // Takes effect at once, without a frame in between, so both references must read null on the
    // next line.
    DestroyImmediate(a);
    EXPECT_FALSE(refObject);
    EXPECT_FALSE(refComponent);
    // New objects of the same kinds are likely to take the freed places. A reference that
    // remembered only the place would then point at a stranger.
    for (int i = 0; i < 10; ++i)
        GameObject::Create("filler")->AddComponent<ObjectRecorder>();
    EXPECT_EQ(refObject.get(), nullptr);
    EXPECT_EQ(refComponent.get(), nullptr);
}

TEST_F(ObjectTest, TransformKeepsWorldPlacementWhenReparented) {
    auto* parent = GameObject::Create("p");
    parent->transform()->setPosition({10, 0, 0});
    parent->transform()->setLocalRotationZ(90);
    parent->transform()->setLocalScale({2, 2, 1});
    auto* child = GameObject::Create("c");
    child->transform()->setPosition({10, 2, 0});
    child->transform()->SetParent(parent->transform());
    auto local = child->transform()->localPosition();
    // The child lies 2 above the parent. Undoing the parent's 90 degree turn makes that offset (2,
    // 0), and undoing its scale of 2 makes it (1, 0).
    EXPECT_NEAR(local.x, 1, 1e-5);
    EXPECT_NEAR(local.y, 0, 1e-5);
    auto world = child->transform()->position();
    EXPECT_NEAR(world.x, 10, 1e-5);
    EXPECT_NEAR(world.y, 2, 1e-5);

    auto* second = GameObject::Create("d", parent->transform());
    EXPECT_EQ(second->transform()->GetSiblingIndex(), 1);
    // Moving the second child to the front shifts the first to index 1, and looking it up by name
    // must still work.
    second->transform()->SetAsFirstSibling();
    EXPECT_EQ(parent->transform()->GetChild(0), second->transform());
    EXPECT_EQ(parent->transform()->Find("c"), child->transform());
}

namespace {
// A chain of four, turned and scaled at every level, with another root to move into.
struct Family {
    // Members are initialised in the order declared, so each parent exists before the child that
    // names it.
    Transform* grandparent = GameObject::Create("g")->transform();
    Transform* parent = GameObject::Create("p", grandparent)->transform();
    Transform* child = GameObject::Create("c", parent)->transform();
    Transform* grandchild = GameObject::Create("gc", child)->transform();
    Transform* other = GameObject::Create("o")->transform();
    Family() {
        int level = 0;
        // Each level gets its own numbers, so a skipped or repeated level shows. The parent, level
        // 2, is placed at (3, -1, 0.5), turned 34 degrees and scaled by (1.2, 0.9). Unequal scales
        // under a turn also reveal a wrong order of combining.
        for (Transform* t : {grandparent, parent, child, grandchild, other}) {
            ++level;
            t->setLocalPosition({1.5f * level, -0.5f * level, 0.25f * level});
            t->setLocalRotationZ(17.f * level);
            t->setLocalScale({1.f + 0.1f * level, 1.f - 0.05f * level, 1});
        }
    }
};

// What a transform just made under the same parent with the same local values reads in the world.
void ExpectAsIfMadeAfresh(Transform* t) {
    // The twin has no earlier world values to fall back on, so it is computed from the ancestors
    // as they are now. The comparison is exact because the same inputs should go through the same
    // arithmetic. Each call leaves one more sibling behind.
    Transform* twin = GameObject::Create("twin", t->parent())->transform();
    twin->setLocalPosition(t->localPosition());
    twin->setLocalRotationZ(t->localRotationZ());
    twin->setLocalScale(t->localScale());
    EXPECT_EQ(t->position(), twin->position()) << t->name();
    EXPECT_EQ(t->rotationZ(), twin->rotationZ()) << t->name();
    EXPECT_EQ(t->lossyScale(), twin->lossyScale()) << t->name();
}
} // namespace

TEST_F(ObjectTest, AChildsWorldValuesFollowEveryChangeAboveAndOfItself) {
    // Each entry is a name for the failure message and one change to a new family. They cover the
    // setters on different levels and moves between parents. SetParent keeps the world placement
    // by default; with false it keeps the local values, so the world placement follows the new
    // parent.
    const std::vector<std::pair<const char*, std::function<void(Family&)>>> changes = {
        {"grandparent moved",
         [](Family& f) {
             f.grandparent->setPosition({4, 5, 0});
         }},
        {"grandparent turned", [](Family& f) { f.grandparent->setLocalRotationZ(-33); }},
        {"grandparent rotated by", [](Family& f) { f.grandparent->Rotate(12); }},
        {"grandparent scaled",
         [](Family& f) {
             f.grandparent->setLocalScale({3, 0.5f, 1});
         }},
        {"parent moved locally",
         [](Family& f) {
             f.parent->setLocalPosition({-2, 7, 0});
         }},
        {"parent turned in the world", [](Family& f) { f.parent->setRotationZ(80); }},
        {"parent translated",
         [](Family& f) {
             f.parent->Translate({1, 1, 0});
         }},
        {"parent's euler angles",
         [](Family& f) {
             f.parent->setEulerAngles({0, 0, 45});
         }},
        {"parent's local euler angles",
         [](Family& f) {
             f.parent->setLocalEulerAngles({0, 0, 5});
         }},
        {"child moved in the world",
         [](Family& f) {
             f.child->setPosition({0, 0, 0});
         }},
        {"child pointed up",
         [](Family& f) {
             f.child->setUp({1, 1});
         }},
        {"child moved to another", [](Family& f) { f.child->SetParent(f.other); }},
        {"child moved to another as it is", [](Family& f) { f.child->SetParent(f.other, false); }},
        {"parent made a root", [](Family& f) { f.parent->SetParent(nullptr, false); }},
        {"grandparent put under another", [](Family& f) { f.grandparent->SetParent(f.other, false); }},
    };
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        // Made anew for every change, so that no change builds on the one before.
        Family family;
        // Read first, so that what is kept from before the change is there to go stale.
        for (Transform* t : {family.parent, family.child, family.grandchild})
            ExpectAsIfMadeAfresh(t);
        change(family);
        // The grandchild is not touched by any change, so its values are right only if the news
        // travels down through the levels between.
        for (Transform* t : {family.parent, family.child, family.grandchild})
            ExpectAsIfMadeAfresh(t);
    }
}

TEST_F(ObjectTest, KeptObjectsSurviveASceneLoad) {
    SceneManager::Register("Other", [] { GameObject::Create("other"); });
    auto* kept = GameObject::Create("kept");
    DontDestroyOnLoad(kept);
    // Held by a Ref because the load destroys the object, and a plain pointer could not be asked
    // about that.
    Ref<GameObject> dropped(GameObject::Create("dropped"));
    SceneManager::LoadScene("Other");
    // The load is carried out by the next frame, so the checks come after a step.
    host.Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Other");
    EXPECT_FALSE(dropped);
    EXPECT_EQ(GameObject::Find("kept"), kept);
    EXPECT_NE(GameObject::Find("other"), nullptr);
}

TEST_F(ObjectTest, AsyncLoadHoldsAtNinetyPercentUntilAllowed) {
    SceneManager::Register("Other", [] { GameObject::Create("other"); });
    auto op = SceneManager::LoadSceneAsync("Other");
    // Cleared before the first frame, so the load cannot finish before it is held.
    op->allowSceneActivation = false;
    // Many frames pass, so what keeps the load at 0.9 is the flag and not a lack of time.
    host.Step(30);
    EXPECT_FLOAT_EQ(op->progress(), 0.9f);
    EXPECT_FALSE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Empty");
    op->allowSceneActivation = true;
    host.Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Other");
}

namespace {
struct Ticks : Component {
    int updates = 0;
    void Update() override { ++updates; }
};
// Has no Update of its own, so the engine must notice the override in the base class when it
// decides what to call.
struct InheritsTicks : Ticks {};
struct LateOnly : Component {
    int lates = 0, starts = 0;
    void Start() override { ++starts; }
    void LateUpdate() override { ++lates; }
};
} // namespace

TEST_F(ObjectTest, EachPerFrameCallbackReachesTheClassesThatOverrideItIncludingInherited) {
    auto* go = GameObject::Create("o");
    auto* inherited = go->AddComponent<InheritsTicks>();
    auto* late = go->AddComponent<LateOnly>();
    host.Step(3);
    EXPECT_EQ(inherited->updates, 3) << "an override in a base class counts";
    EXPECT_EQ(late->starts, 1);
    EXPECT_EQ(late->lates, 3);
    go->SetActive(false);
    host.Step(2);
    go->SetActive(true);
    host.Step(1);
    // Three frames, then two while switched off that do not count, then one more: 4.
    EXPECT_EQ(inherited->updates, 4);
    EXPECT_EQ(late->lates, 4);
    // The copy starts with the 4 it was copied with, and the following frame takes both to 5.
    Ref<GameObject> copy(Instantiate(*go));
    host.Step(1);
    EXPECT_EQ(copy->GetComponent<InheritsTicks>()->updates, inherited->updates)
        << "a copy carries its field values (4) and is updated like the original";
}

TEST_F(ObjectTest, ComponentsAreFoundByTheirClassOrAnyBaseAskedAgainAndAgain) {
    // The answer for each concrete class is kept after the first ask: the same class asked for on
    // objects that hold different concrete classes, in turn and more than once, must still be right.
    auto* plain = GameObject::Create("plain");
    auto* ticks = plain->AddComponent<Ticks>();
    auto* derived = GameObject::Create("derived");
    auto* late = derived->AddComponent<LateOnly>();
    auto* inherited = derived->AddComponent<InheritsTicks>();
    // The first round makes the engine work out its answers and the second reads those it kept, so
    // both must agree.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(plain->GetComponent<Ticks>(), ticks);
        EXPECT_EQ(derived->GetComponent<Ticks>(), inherited) << "a subclass is a Ticks";
        EXPECT_EQ(plain->GetComponent<InheritsTicks>(), nullptr) << "a Ticks is not its subclass";
        EXPECT_EQ(derived->GetComponent<InheritsTicks>(), inherited);
        EXPECT_EQ(derived->GetComponent<LateOnly>(), late);
        EXPECT_EQ(plain->GetComponent<LateOnly>(), nullptr);
        // Every component matches the common base, so the first one on the object is returned.
        EXPECT_EQ(derived->GetComponent<Component>(), derived->transform()) << "the transform is first";
        EXPECT_EQ(derived->GetComponents<Ticks>(), std::vector<Ticks*>{inherited});
    }
}

TEST_F(ObjectTest, AfterABigUnloadTheObjectsLeftAreUpdatedOnceAFrameAndCanStillGo) {
    // The unload compacts the frame loop's lists once, at its end: the kept object and the next
    // scene's must keep exact places in them.
    SceneManager::Register("Many", [] {
        // Enough objects leave in one unload that removing their entries moves those that stay.
        for (int i = 0; i < 200; ++i)
            GameObject::Create("many")->AddComponent<Ticks>();
    });
    SceneManager::Register("Next", [] { GameObject::Create("next")->AddComponent<Ticks>(); });
    auto* kept = GameObject::Create("kept");
    auto* keptTicks = kept->AddComponent<Ticks>();
    DontDestroyOnLoad(kept);
    host.LoadScene("Many");
    host.Step();
    host.LoadScene("Next");
    auto* next = GameObject::Find("next")->GetComponent<Ticks>();
    // The kept object was already updated in earlier frames, so only the growth from here on is
    // compared.
    int before = keptTicks->updates;
    host.Step(3);
    EXPECT_EQ(keptTicks->updates, before + 3);
    EXPECT_EQ(next->updates, 3);
    // Takes one entry out of the lists after they were compacted. If the kept object's remembered
    // place were wrong, the other object would lose its updates: it must go from 3 to 5.
    DestroyImmediate(kept);
    host.Step(2);
    EXPECT_EQ(next->updates, 5);
}

TEST_F(ObjectTest, TagsByNameMatchOnlyTheirOwnObjectsAndUnknownNamesNone) {
    auto* shot = GameObject::Create("shot");
    shot->setTag("Bullet");
    auto* plain = GameObject::Create("plain");
    EXPECT_TRUE(shot->CompareTag("Bullet"));
    EXPECT_EQ(shot->tag(), "Bullet");
    // An object that was given no tag answers to "Untagged".
    EXPECT_TRUE(plain->CompareTag("Untagged"));
    EXPECT_FALSE(plain->CompareTag("Bullet"));
    // A name no object was ever given matches nothing, and asking does not make it a tag.
    EXPECT_FALSE(shot->CompareTag("NoSuchTagAnywhere"));
    EXPECT_EQ(GameObject::FindWithTag("NoSuchTagAnywhere"), nullptr);
    EXPECT_TRUE(GameObject::FindGameObjectsWithTag("NoSuchTagAnywhere").empty());
    // The lookup returns a marker instead of adding the name. These checks must come before the
    // setTag below, which does add it.
    EXPECT_EQ(Tags::Find("NoSuchTagAnywhere"), Tags::kUnknown);
    EXPECT_EQ(GameObject::FindWithTag("Bullet"), shot);
    plain->setTag("NoSuchTagAnywhere");
    EXPECT_EQ(GameObject::FindWithTag("NoSuchTagAnywhere"), plain);
}

namespace {
// Updates under a name; its hook runs inside its update, as game code parks and wakes others there.
struct Stepper : Component {
    std::string label;
    std::function<void()> during;
    void Update() override {
        objectJournal->push_back(label);
        // The hook is taken out before it is called, so it runs once and the following frames see
        // no further changes.
        if (during)
            std::exchange(during, nullptr)();
    }
};
} // namespace

// The update pass walks only the live components, across words of its live set (70 of them), in the
// order they were first active; a parked one woken keeps its place, and one switched off by an earlier
// update is skipped at once while one switched on or added waits for the next frame.
TEST_F(ObjectTest, TheUpdatePassWalksTheLiveInTheirFirstOrderAndSeesChangesMadeDuringIt) {
    std::vector<Stepper*> steppers;
    for (int i = 0; i < 70; ++i) {
        auto* s = GameObject::Create("s")->AddComponent<Stepper>();
        s->label = std::to_string(i);
        steppers.push_back(s);
    }
    // One frame with all of them on fixes their order before any is parked.
    host.Step();
    // Leaves 0, 3, 65 and 69 on, two on each side of 64, with long gaps for the walk to cross.
    for (int i = 1; i < 70; ++i)
        if (i != 3 && i != 65 && i != 69)
            steppers[static_cast<size_t>(i)]->gameObject()->SetActive(false);
    log.clear();
    host.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"0", "3", "65", "69"}));

    Stepper* added = nullptr;
    // Runs in the first update of the pass, so all the others it touches are still ahead. Position
    // alone would let 64 and 1 be updated in this frame; they must wait because they were off when
    // it began.
    steppers[0]->during = [&] {
        steppers[65]->gameObject()->SetActive(false);
        steppers[64]->gameObject()->SetActive(true);
        steppers[1]->gameObject()->SetActive(true);
        added = GameObject::Create("added")->AddComponent<Stepper>();
        added->label = "added";
    };
    log.clear();
    host.Step();
    EXPECT_EQ(log, (std::vector<std::string>{"0", "3", "69"}))
        << "65 off at once, 64, 1 and the new one wait";
    log.clear();
    host.Step();
    // The woken ones return to their old places, while the new one goes last because it was first
    // active last.
    EXPECT_EQ(log, (std::vector<std::string>{"0", "1", "3", "64", "69", "added"})) << "woken in their places";
}

// An object made ahead keeps out of play until woken, and then stands where one made at that moment
// would: after the objects made meanwhile in the searches, the draw order and the contact order, with
// the random sequence as if it had drawn its particle seed then. A making that draws otherwise is
// refused and leaves the sequence as it was.
TEST_F(ObjectTest, AnObjectMadeAheadTakesItsPlacesWhenWoken) {
    // Each component stands for one thing that waking must get right: the recorder for callbacks,
    // the particle system for the random seed and draw order, the collider for the contact order.
    Templates::Register("Prefabs/Test/Spark", [](GameObject& root) {
        root.AddComponent<ObjectRecorder>()->label = "spark";
        root.AddComponent<ParticleSystem>();
        root.AddComponent<BoxCollider2D>();
    });
    const Template& spark = *Templates::Load("Prefabs/Test/Spark");
    GameObject* shelf = GameObject::Create("Shelf");
    shelf->SetActive(false);

    // A fixed seed makes the sequence repeatable, and the saved state is the point to rewind to.
    Random::InitState(7);
    Random::State before = Random::SaveState();
    // Filled by InstantiateAhead and handed to WakeAhead later, so it must be kept for as long as
    // the object is parked.
    MadeAhead made;
    GameObject* ahead = InstantiateAhead(spark, shelf->transform(), made);
    ASSERT_NE(ahead, nullptr);
    ahead->setName("Ahead");
    EXPECT_TRUE(Random::SaveState() == before) << "making ahead draws nothing yet";
    EXPECT_TRUE(log.empty()) << "nothing wakes while made ahead";
    EXPECT_EQ(FindObjectOfType<ParticleSystem>(true), nullptr) << "searches do not see it";

    GameObject* meanwhile = Instantiate(spark);
    Random::State afterOneMaking = Random::SaveState();
    // Works out the state to expect: rewind, make two in the ordinary way and save. Then go back
    // to the state after one making, so that waking has to supply exactly the second draw.
    Random::RestoreState(before);
    Instantiate(spark);
    Instantiate(spark);
    Random::State afterTwoMakings = Random::SaveState();
    Random::RestoreState(afterOneMaking);
    // The ordinary makings above have logged too, and only the waking should be compared.
    log.clear();
    EXPECT_EQ(WakeAhead(made, {1, 2, 0}, 90), ahead);
    EXPECT_TRUE(Random::SaveState() == afterTwoMakings) << "the seed is drawn at waking";
    EXPECT_EQ(log, (std::vector<std::string>{"spark.Awake", "spark.OnEnable"}));
    EXPECT_EQ(ahead->transform()->parent(), nullptr);
    EXPECT_EQ(ahead->transform()->position(), (Vector3{1, 2, 0}));
    // Made first but woken later, the object must have the higher serial, as if it had been
    // created at the waking.
    EXPECT_GT(ahead->GetComponent<ParticleSystem>()->serial(),
              meanwhile->GetComponent<ParticleSystem>()->serial());
    EXPECT_GT(ahead->GetComponent<BoxCollider2D>()->serial(),
              meanwhile->GetComponent<BoxCollider2D>()->serial());
    EXPECT_EQ(GameObject::Find("Ahead"), ahead);

    // The builder itself draws a number, which a making ahead cannot put off until waking. The
    // result is null, and the draw must be undone.
    Templates::Register("Prefabs/Test/Dice", [](GameObject& root) {
        root.transform()->setLocalPosition({Random::value(), 0, 0});
    });
    before = Random::SaveState();
    EXPECT_EQ(InstantiateAhead(*Templates::Load("Prefabs/Test/Dice"), shelf->transform(), made), nullptr);
    EXPECT_TRUE(Random::SaveState() == before);
}
