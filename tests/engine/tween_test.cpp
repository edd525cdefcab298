/*
 * Checks the easing curves and the tween library against values worked out by hand. The ease tests
 * call EaseValue directly and need no scene. The others share a fixture that loads an empty scene
 * and makes one object, whose transform t most of them move. Such a test starts its tweens, steps
 * the host by a known time, then compares positions, colours or callback records with what that
 * moment should give. Tweens and the time scale are global state, so each test has to leave them
 * as it found them.
 */
#include "engine/gui/CanvasGroup.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/TestHost.h"
#include "engine/tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {
// Frames of an eighth of a second add up exactly in floats, so times land on the cases' values.
constexpr double kTweenFrame = 0.125;

// Tweens live in a global list, so the constructor clears what an earlier test may have left. Many
// callbacks capture locals of the test body by reference; the destructor kills unfinished tweens
// before another test's frames could run a callback whose locals are gone.
struct TweenTest : ::testing::Test {
    engine::testing::TestHost host;
    Transform* t = nullptr;
    TweenTest() {
        Tweens::KillAll();
        SceneManager::Register("Empty", [] {});
        host.LoadScene("Empty");
        t = GameObject::Create("mover")->transform();
    }
    ~TweenTest() override { Tweens::KillAll(); }
    // Rounds to whole frames, so 1.5 s is 12 frames. Pass multiples of 0.125 only: 0.3 would come
    // to 2 frames and advance just 0.25 s.
    void Seconds(double s) { host.Step(static_cast<int>(s / kTweenFrame + 0.5), kTweenFrame); }
};
} // namespace

TEST(TweenEase, EveryEaseStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, which relies on its values being contiguous from 0 with InOutFlash
    // last; an ease added after it would go unchecked.
    for (int e = 0; e <= static_cast<int>(Ease::InOutFlash); ++e) {
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 0), 0, 1e-5) << "ease " << e;
        EXPECT_NEAR(EaseValue(static_cast<Ease>(e), 1), 1, 1e-5) << "ease " << e;
    }
}

TEST(TweenEase, CurvesAtTheirTelltalePoints) {
    struct Case {
        Ease ease;
        float t, value;
    };
    // Values follow from each curve's formula: InQuad is t squared, so 0.5 gives 0.25, and InExpo
    // is 2^(10(t-1)), so 0.5 gives 2^-5 = 0.03125. An Out curve mirrors its In curve as 1 - In(1 -
    // t): InBack at 0.2 is -0.04645, hence OutBack at 0.8 is 1.04645.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InSine, 0.5f, 0.29289f},
        {Ease::OutSine, 0.5f, 0.70711f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},
        {Ease::InCirc, 0.5f, 0.13397f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::Flash, 1 / 3.f, 1.f},
        {Ease::Flash, 2 / 3.f, 0.f},
        // Back dips below zero before it starts and Elastic overshoots one before it settles.
        {Ease::InBack, 0.2f, -0.04645f},
        {Ease::OutBack, 0.8f, 1.04645f},
        // Unset is the library default.
        {Ease::Unset, 0.5f, EaseValue(kDefaultEase, 0.5f)},
    };
    // The tolerance of 1e-4 covers the table's irrational values, which are rounded to five
    // places.
    for (const Case& c : cases)
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.value, 1e-4)
            << "ease " << static_cast<int>(c.ease) << " at " << c.t;
    EXPECT_GT(EaseValue(Ease::OutElastic, 0.15f), 1.f);
}

TEST_F(TweenTest, TimingOfDelaysAndLoops) {
    // The time in at counts from the tween's creation and so includes the delay: at 0.75 s with a
    // delay of 0.5 s the move is a quarter done and x is 1.
    struct Case {
        std::string name;
        float delay;
        int loops;
        LoopType type;
        double at;
        float x;
        bool active;
    };
    // Linear moves of x from 0 to 4 in 1 s.
    const Case cases[] = {
        {"halfway", 0, 1, LoopType::Restart, 0.5, 2, true},
        {"ends exactly on time", 0, 1, LoopType::Restart, 1.0, 4, false},
        {"delay holds the start", 0.5f, 1, LoopType::Restart, 0.5, 0, true},
        {"delay then a quarter", 0.5f, 1, LoopType::Restart, 0.75, 1, true},
        {"second loop restarts", 0, 2, LoopType::Restart, 1.25, 1, true},
        {"yoyo comes back", 0, 2, LoopType::Yoyo, 1.25, 3, true},
        {"yoyo ends at the start", 0, 2, LoopType::Yoyo, 2.0, 0, false},
        {"incremental carries on", 0, 3, LoopType::Incremental, 2.5, 10, true},
        {"incremental ends at three lengths", 0, 3, LoopType::Incremental, 3.0, 12, false},
        {"forever keeps going", 0, -1, LoopType::Restart, 7.5, 2, true},
    };
    // Some expected values traced: yoyo at 1.25 s is a quarter into the way back, 4 - 1 = 3;
    // incremental at 2.5 s has two full lengths behind it and half a third, 8 + 2 = 10; the
    // endless one at 7.5 s is halfway through its eighth loop, at 2.
    for (const Case& c : cases) {
        // All cases move the same object, and a move starts from where its target stands, so x
        // must be back at 0 first.
        t->setLocalPosition({0, 0, 0});
        Tween tween =
            Tweens::LocalMoveX(t, 4, 1).SetEase(Ease::Linear).SetDelay(c.delay).SetLoops(c.loops, c.type);
        Seconds(c.at);
        EXPECT_NEAR(t->localPosition().x, c.x, 1e-4) << c.name;
        EXPECT_EQ(tween.IsActive(), c.active) << c.name;
        // Cases caught midway, and the endless one in particular, would otherwise go on writing x
        // during the next case.
        tween.Kill();
    }
}

TEST_F(TweenTest, EaseShapesTheMoveAndTheCompletionFiresOnce) {
    int completed = 0;
    Tweens::LocalMove(t, {0, 8, 0}, 1).SetEase(Ease::InQuad).OnComplete([&] { ++completed; });
    // Half the time under InQuad is a quarter of the way: 0.25 * 8 = 2.
    Seconds(0.5);
    EXPECT_NEAR(t->localPosition().y, 2, 1e-4);
    // Runs to 1.5 s, half a second past the end, so that a completion fired again on a later frame
    // would show in the count.
    Seconds(1);
    EXPECT_NEAR(t->localPosition().y, 8, 1e-4);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, SpeedBasedMovesTakeDistanceOverSpeed) {
    t->setPosition({1, 1, 0});
    // With SetSpeedBased the last argument is a speed, not a duration: 4 units at 2 units per
    // second take 2 s, which Duration reports once the tween is running.
    Tween tween = Tweens::Move(t, {1, 5, 0}, 2).SetSpeedBased().SetEase(Ease::Linear);
    Seconds(1);
    EXPECT_NEAR(t->position().y, 3, 1e-4);
    EXPECT_FLOAT_EQ(tween.Duration(), 2);
    Seconds(1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_NEAR(t->position().y, 5, 1e-4);

    // A path at 2 units per second along the legs (3 + 4 units long) ends after 3.5 s.
    t->setLocalPosition({0, 0, 0});
    const Vector3 legs[] = {{3, 0, 0}, {3, 4, 0}};
    Tween path = Tweens::LocalPath(t, legs, 2).SetSpeedBased().SetEase(Ease::Linear);
    Seconds(1);
    EXPECT_NEAR(t->localPosition().x, 2, 1e-4);
    // After 2 s the path has covered 4 units: the whole first leg of 3 and one unit up the second.
    Seconds(1);
    EXPECT_NEAR(t->localPosition().x, 3, 1e-4);
    EXPECT_NEAR(t->localPosition().y, 1, 1e-4);
    Seconds(1.5);
    EXPECT_FALSE(path.IsActive());
}

TEST_F(TweenTest, PathMovesEndOnTheLastPointAndPassThroughTheOthers) {
    const Vector3 points[] = {{2, 3, 0}, {-1, 5, 0}, {4, 9, 0}};
    for (PathType type : {PathType::Linear, PathType::CatmullRom}) {
        t->setLocalPosition({0, 0, 0});
        // Smallest distance to the middle point seen on any frame; it starts far above any real
        // distance so the first update replaces it.
        float closest = 1e9f;
        Tweens::LocalPath(t, points, 2, type, 5).SetEase(Ease::Linear).OnUpdate([&] {
            closest = std::min(closest, Vector3::Distance(t->localPosition(), points[1]));
        });
        // 2.1 s outlasts the 2 s path, so the end is reached and the callback is finished with
        // closest before that goes out of scope. The straight legs total about 13.6 units, or
        // roughly 0.07 a frame, so a limit of 0.2 allows for the point falling between two frames.
        host.Step(210, 0.01);
        EXPECT_EQ(t->localPosition(), points[2]) << "type " << static_cast<int>(type);
        EXPECT_LT(closest, 0.2f) << "type " << static_cast<int>(type);
    }
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessToldOtherwise) {
    // From 170 to -170 the short way is 20 degrees through 180, so halfway is 180; the long way
    // would be passing 0 at that moment.
    t->setLocalRotationZ(170);
    Tweens::LocalRotate(t, -170, 1).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(t->localRotationZ(), 180, 1e-3);

    // The first rotation is only half done and would compete with the next one for the same angle.
    Tweens::Kill(t);
    t->setLocalRotationZ(0);
    // FastBeyond360 keeps the full turns: 720 degrees is two of them, and half the time gives 360,
    // where the short way would not move at all.
    Tweens::LocalRotate(t, 720, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(t->localRotationZ(), 360, 1e-3);
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
    Transform* other = GameObject::Create("other")->transform();
    int completions = 0;
    Tweens::LocalMoveX(t, 4, 1).OnComplete([&] { ++completions; });
    Tweens::Scale(t, 2, 1).OnComplete([&] { ++completions; });
    Tween untouched = Tweens::LocalMoveX(other, 4, 1);
    Seconds(0.25);
    float stopped = t->localPosition().x;

    // Kill returns how many tweens it ended, here the move and the scale. Without the second
    // argument the values stay where they were and no completion fires.
    EXPECT_EQ(Tweens::Kill(t), 2);
    Seconds(0.5);
    EXPECT_EQ(t->localPosition().x, stopped);
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(Tweens::IsTweening(t));
    EXPECT_TRUE(untouched.IsActive());

    // No frame is stepped between start and kill, so only the completing kill can have put y at 6
    // and fired the callback.
    Tweens::LocalMoveY(t, 6, 1).OnComplete([&] { ++completions; });
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_EQ(t->localPosition().y, 6);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, PauseAndPlayByTarget) {
    Tween tween = Tweens::LocalMoveX(t, 4, 1).SetEase(Ease::Linear);
    Seconds(0.25);
    EXPECT_EQ(Tweens::Pause(t), 1);
    Seconds(1);
    EXPECT_NEAR(t->localPosition().x, 1, 1e-4);
    // A paused tween still counts as tweening; passing true asks only for those playing.
    EXPECT_TRUE(Tweens::IsTweening(t));
    EXPECT_FALSE(Tweens::IsTweening(t, true));
    // Play resumes from the 0.25 s already run, as the paused second does not count, so another
    // 0.25 s brings x to 2.
    Tweens::Play(t);
    Seconds(0.25);
    EXPECT_NEAR(t->localPosition().x, 2, 1e-4);
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTest, SequenceCallsFireInTimeOrder) {
    std::vector<std::string> order;
    // The returned lambda copies the pointer what, since the parameter is gone once note returns,
    // but refers to order, which outlives the sequence's calls.
    auto note = [&](const char* what) { return [&order, what] { order.push_back(what); }; };
    Sequence s = Tweens::NewSequence();
    // Move x fills 0 to 1 s and move y 1 to 2 s. Join starts the scale together with move y, not
    // after it, so it ends at 1.5 s. InsertCallback takes a time from the sequence's start, so it
    // fires first though it is added late.
    s.Append(Tweens::LocalMoveX(t, 1, 1).OnComplete(note("move x")))
        .AppendCallback(note("after x"))
        .Append(Tweens::LocalMoveY(t, 1, 1).OnComplete(note("move y")))
        .Join(Tweens::Scale(t, 2, 0.5f).OnComplete(note("scale (joined)")))
        .AppendInterval(0.5f)
        .AppendCallback(note("after the interval"))
        .InsertCallback(0.25f, note("inserted"))
        .OnComplete(note("sequence"));
    Seconds(1.5);
    EXPECT_EQ(order, (std::vector<std::string>{"inserted", "move x", "after x", "scale (joined)"}));
    EXPECT_EQ(t->localScale(), Vector3(2, 2, 2));
    EXPECT_NEAR(t->localPosition().y, 0.75f, 1e-4); // the default ease at half time
    // 3 s in all, past the 2 s of moves plus the half second of interval.
    Seconds(1.5);
    EXPECT_EQ(order, (std::vector<std::string>{"inserted", "move x", "after x", "scale (joined)", "move y",
                                               "after the interval", "sequence"}));
    EXPECT_FALSE(s.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(t));
}

TEST_F(TweenTest, ALoopingSequenceReplaysItsCallsAndOneLongFrameKeepsTheOrder) {
    std::vector<std::string> order;
    Tweens::NewSequence()
        .AppendCallback([&] { order.push_back("start"); })
        .Append(Tweens::LocalMoveX(t, 1, 0.5f).OnComplete([&] { order.push_back("moved"); }))
        .SetLoops(2);
    // A lap lasts 0.5 s. The frame ending at 0.6 s crosses a lap boundary and must fire the end of
    // one lap before the start of the next; the frames to 1.2 s then finish the second lap, and no
    // third begins.
    host.Step(1, 0.3);
    EXPECT_EQ(order, (std::vector<std::string>{"start"}));
    host.Step(1, 0.3); // past the first lap's end and into the second lap
    EXPECT_EQ(order, (std::vector<std::string>{"start", "moved", "start"}));
    host.Step(2, 0.3);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "moved", "start", "moved"}));
}

TEST_F(TweenTest, RealTimeTweensRunAtTimeScaleZero) {
    Transform* game = GameObject::Create("game")->transform();
    Tweens::LocalMoveX(t, 4, 1).SetEase(Ease::Linear).SetRealTime();
    Tweens::LocalMoveX(game, 4, 1).SetEase(Ease::Linear);
    bool called = false;
    Tweens::DelayedCall(
        0.5f, [&] { called = true; }, true);
    // The scale is global, so it is put back to 1 below; the checks between are EXPECTs, which do
    // not leave the test early and skip that.
    Time::setTimeScale(0);
    Seconds(0.5);
    EXPECT_NEAR(t->localPosition().x, 2, 1e-4);
    EXPECT_EQ(game->localPosition().x, 0);
    EXPECT_TRUE(called);
    Time::setTimeScale(1);
}

TEST_F(TweenTest, TweensOfADestroyedObjectEndQuietly) {
    GameObject* doomed = GameObject::Create("doomed");
    auto* sprite = doomed->AddComponent<SpriteRenderer>("dot");
    bool called = false;
    Tween move = Tweens::LocalMoveX(doomed->transform(), 4, 1).OnComplete([&] { called = true; });
    // The callback reads the sprite, so it must not run once the object is destroyed.
    Tween fade = Tweens::Fade(sprite, 0, 1).OnUpdate([&] { EXPECT_GE(sprite->color.a, 0); });
    Sequence s = Tweens::NewSequence();
    s.Append(Tweens::Scale(doomed->transform(), 3, 1)).AppendCallback([&] { called = true; });
    Seconds(0.25);
    Destroy(doomed);
    // Longer than any of the tweens had left, so a completion or sequence call that still fired
    // would have set called.
    Seconds(2);
    EXPECT_FALSE(called);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(s.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, ACompletionCanStartTheNextLapOnTheSameTarget) {
    const Vector3 lap[] = {{1, 0, 0}, {0, 0, 0}};
    int laps = 0;
    // The function passes itself on, so it is a named std::function captured by reference and must
    // outlive the tweens that call it.
    std::function<void()> again = [&] {
        ++laps;
        Tweens::LocalPath(t, lap, 1).SetEase(Ease::Linear).OnComplete(again);
    };
    Tweens::LocalPath(t, lap, 1).SetEase(Ease::Linear).OnComplete(again);
    // Laps end at 1, 2 and 3 s, leaving the fourth half flown; killing that one must not count it
    // or start another.
    Seconds(3.5);
    EXPECT_EQ(laps, 3);
    EXPECT_TRUE(Tweens::IsTweening(t));
    Tweens::Kill(t);
    Seconds(2);
    EXPECT_EQ(laps, 3);
}

TEST_F(TweenTest, GenericGetterAndSetterTweensAnyValue) {
    Color tint = Color::black();
    Tweens::To<Color>([&] { return tint; }, [&](Color c) { tint = c; }, Color::white(), 1)
        .SetEase(Ease::Linear);
    float volume = 1;
    // SetRelative makes -0.5 an offset from the starting 1, so the end is 0.5 and halfway is 0.75;
    // as an absolute target halfway would be 0.25.
    Tweens::To<float>([&] { return volume; }, [&](float v) { volume = v; }, -0.5f, 1)
        .SetRelative()
        .SetEase(Ease::Linear);
    Seconds(0.5);
    EXPECT_NEAR(tint.g, 0.5f, 1e-4);
    EXPECT_NEAR(volume, 0.75f, 1e-4);
}

TEST_F(TweenTest, InterfaceTweensFadeAndResize) {
    auto* rect = RectTransform::CreateObject("panel");
    auto* group = rect->gameObject()->AddComponent<CanvasGroup>();
    auto* image = rect->gameObject()->AddComponent<Image>();
    group->alpha = 0;
    Tweens::Fade(group, 1, 0.2f).SetEase(Ease::Linear);
    Tweens::Fade(image, 0, 1).SetEase(Ease::Linear);
    Tweens::Size(rect, {300, 100}, 1).SetEase(Ease::Linear);
    Tweens::AnchorPos(rect, {0, 20}, 1).SetRelative().SetEase(Ease::Linear);
    // The group's fade ended at 0.2 s and must rest at exactly 1, while the others are halfway:
    // the width goes from 100 to 300 and so reads 200, and the relative 20 reads 10.
    Seconds(0.5);
    EXPECT_FLOAT_EQ(group->alpha, 1);
    EXPECT_NEAR(image->color.a, 0.5f, 1e-4);
    EXPECT_NEAR(rect->sizeDelta().x, 200, 1e-3);
    EXPECT_NEAR(rect->anchoredPosition().y, 10, 1e-3);
}
