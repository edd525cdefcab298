/*
 * Lends Worker1's build function to enemy kinds that have no template, for as long as a
 * StandInBodies object lives, and opens the endless scene for tests.
 */
#include "support/EndlessScene.h"

#include "app/GameScenes.h"

#include "engine/io/Resources.h"
#include "engine/object/Template.h"

namespace testsupport {
namespace {
constexpr const char* kFolder = "Prefabs/Enemies/";
constexpr int kObstacleKind = 5; // the barriers are obstacles, built already
} // namespace

StandInBodies::StandInBodies() {
    RegisterGameScenes();
    const engine::Template* worker = engine::Templates::Load(std::string(kFolder) + "Worker1");
    for (const auto& row : engine::Resources::RequireJson("Data/enemies")) {
        std::string name = row.at("n").get<std::string>();
        // Kinds that have a template are skipped and never enter names_, so the destructor removes
        // only what was added here and leaves real bodies registered.
        if (row.value("et", 0) == kObstacleKind || engine::Templates::Exists(kFolder + name))
            continue;
        engine::Templates::Register(kFolder + name, worker->build);
        names_.push_back(name);
    }
}

StandInBodies::~StandInBodies() {
    for (const std::string& name : names_)
        engine::Templates::Unregister(kFolder + name);
}

void OpenEndless(engine::testing::TestHost& host) {
    RegisterGameScenes();
    host.LoadScene("SceneEndless");
    host.Step();
}

} // namespace testsupport
