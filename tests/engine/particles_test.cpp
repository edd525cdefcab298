/*
 * Checks the particle, trail and line components by stepping a test host in frames of an eighth of
 * a second and then reading back counts and points. The fixture loads an empty scene first, so a
 * test sees only the objects it makes itself. The last test draws all three kinds together and
 * asks for a screenshot.
 */
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/testing/TestHost.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {
constexpr double kParticlesFrame = 0.125;

struct ParticlesTest : ::testing::Test {
    engine::testing::TestHost host;
    ParticlesTest() {
        SceneManager::Register("Empty", [] {});
        host.LoadScene("Empty");
    }
    // Adding 0.5 before the cast rounds to the nearest whole frame: 0.5 s gives 4.5, cut to 4
    // frames.
    void Seconds(double s) { host.Step(static_cast<int>(s / kParticlesFrame + 0.5), kParticlesFrame); }
};
} // namespace

TEST_F(ParticlesTest, EmissionRunsForItsDurationAndParticlesOutliveTheStop) {
    GameObject* go = GameObject::Create("fx");
    // Parked first, so that the play on awake starts after the fields below are set.
    go->SetActive(false);
    auto* fx = go->AddComponent<ParticleSystem>();
    fx->duration = 1;
    fx->rateOverTime = 8;
    fx->burstCount = 4;
    fx->startLifetime = 0.5f;
    go->SetActive(true); // plays on awake

    EXPECT_TRUE(fx->isPlaying());
    EXPECT_EQ(fx->particleCount(), 4);
    Seconds(1);
    EXPECT_FALSE(fx->isPlaying());
    EXPECT_TRUE(fx->IsAlive());
    EXPECT_EQ(fx->particleCount(), 4) << "the last half second's emission, the burst long gone";
    Seconds(0.5);
    EXPECT_FALSE(fx->IsAlive());

    fx->looping = true;
    fx->Play();
    Seconds(3);
    EXPECT_TRUE(fx->isPlaying());
    fx->Stop(true);
    EXPECT_FALSE(fx->IsAlive());

    // The cap of 5 holds against a request for 50. It stays set for the replay below, whose burst
    // of 4 fits under it.
    fx->maxParticles = 5;
    fx->Emit(50);
    EXPECT_EQ(fx->particleCount(), 5);

    // Parked and handed out again, as the pool does with an effect: it plays afresh.
    go->SetActive(false);
    EXPECT_FALSE(fx->IsAlive());
    go->SetActive(true);
    EXPECT_TRUE(fx->isPlaying());
    // The new burst alone: the five from before the parking are gone.
    EXPECT_EQ(fx->particleCount(), 4);
}

TEST_F(ParticlesTest, TrailsLayPointsAsTheObjectMovesAndForgetThemAfterTheirTime) {
    GameObject* go = GameObject::Create("missile");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.1f;
    for (int i = 0; i < 4; ++i) {
        go->transform()->setPosition({0, static_cast<float>(i), 0});
        host.Step(1, kParticlesFrame);
    }
    // Moves of 1 exceed the minimum distance of 0.1, so four frames lay four points, the oldest at
    // index 0.
    EXPECT_EQ(trail->positionCount(), 4);
    EXPECT_EQ(trail->GetPosition(0), Vector3(0, 0, 0));
    // After four idle frames the first three points are more than 0.5 s old.
    Seconds(0.5); // standing still lays nothing new
    EXPECT_EQ(trail->positionCount(), 1);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(ParticlesTest, LinesTrailsAndParticlesDrawOffscreen) {
    host.EnableDrawing();
    GameObject::Create("camera")->AddComponent<Camera>();
    GameObject* beam = GameObject::Create("beam");
    beam->transform()->setPosition({1, 0, 0});
    auto* line = beam->AddComponent<LineRenderer>();
    line->useWorldSpace = false;
    line->SetPositions({{0, -2, 0}, {0, 3, 0}});
    line->setWidth(0.3f);
    line->textureOffset = {0, 0.25f};
    // The local point (0, 3, 0) shifted by the beam's position (1, 0, 0).
    EXPECT_EQ(line->WorldPoint(1), Vector3(1, 3, 0));
    auto* fx = GameObject::Create("fx")->AddComponent<ParticleSystem>();
    // The loop below lasts 1.25 s; looping keeps the effect playing however short its duration is.
    fx->looping = true;
    auto* trail = GameObject::Create("trail")->AddComponent<TrailRenderer>();
    for (int i = 0; i < 10; ++i) {
        trail->transform()->setPosition({-2, static_cast<float>(i) * 0.3f, 0});
        host.Step(1, kParticlesFrame);
    }
    EXPECT_GT(fx->particleCount(), 0);
    EXPECT_TRUE(host.Screenshot(host.dataPath() / "fx.png"));
}
