// Objects made ahead for the pool: a level plays exactly the same however many of its objects were
// made at load rather than when play first needed them (the same random draws, the same census, the
// same picture).
#include "core/Pooling.h"
#include "core/Static.h"
#include "enemies/BaseEnemy.h"
#include "match/GameController.h"
#include "ships/craft/ShipController.h"

#include "engine/loop/Random.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/testing/TestHost.h"

#include "support/LevelScene.h"
#include "support/ScriptedPilot.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

namespace {
// What can be told of a frame from outside: the random source and where the match stands.
struct Frame {
    engine::Random::State random;
    size_t enemies, bullets, items;
    float shipX, shipY, enemiesX, enemiesY;
    bool operator==(const Frame&) const = default;
};

static_assert(std::is_trivially_copyable_v<Frame>, "frames are written and read back as bytes");

Frame Take() {
    GameController& match = *GameController::Instance();
    Frame frame{engine::Random::SaveState(),
                match.enemies.size(),
                match.enemyBullets.size(),
                match.items.size(),
                0,
                0,
                0,
                0};
    if (ShipController* ship = match.PlayerShip()) {
        frame.shipX = ship->myTransform()->position().x;
        frame.shipY = ship->myTransform()->position().y;
    }
    for (const auto& enemy : match.enemies) {
        if (!enemy)
            continue;
        frame.enemiesX += enemy->transform()->position().x;
        frame.enemiesY += enemy->transform()->position().y;
    }
    return frame;
}

// What the level's play builds on demand: its shots, their hits, the enemies' shots and its effects.
struct Kind {
    const char* path;
    const char* name;
};
constexpr Kind kMadeAhead[] = {
    {"Bullets/", "ValiantBullet"},
    {"Bullets/", "ValiantSuperBullet"},
    {"Bullets/", "ValiantTurretBullet"},
    {"Bullets/", "EnemyBullet"},
    {"Bullets/", "GravoxEliteBullet"},
    {"Bullets/", "ToxicZoneGravoxElite"},
    {"Effects/", "BulletExplode"},
    {"Effects/", "EnemyBulletExplode"},
    {"Effects/", "EnemyExplode"},
    {"Effects/", "ValiantGunShoot"},
    {"Effects/", "Fx_powerUp_Damage"},
    {"Effects/", "Fx_powerUp_Damage_Exp"},
    {"Effects/", "CharacterDie"},
    {"Enemies/", "Abandon"},
    {"Enemies/", "Worker1"},
    {"Items/", "Coin1"},
};

std::string Contents(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Plays level 8 for a minute, recording each frame; with `ahead`, far more is made at load than the
// game makes itself, so that what one run builds in play the other hands out from what it made ahead.
std::vector<Frame> Play(bool ahead, const std::filesystem::path& pictureFile) {
    engine::testing::TestHost host{5};
    testsupport::OpenLevel(host, 1);
    testsupport::RaiseShipTo(8);
    testsupport::OpenLevel(host, 8);
    if (ahead)
        for (const Kind& kind : kMadeAhead)
            Pooling::Instance()->Prefill(kind.path, kind.name, 40);
    Static::testMode = true;
    ScriptedPilot::Fly();
    std::vector<Frame> frames;
    for (int i = 0; i < 60 * 60; ++i) {
        host.Step();
        frames.push_back(Take());
    }
    Static::testMode = false;
    host.EnableDrawing();
    host.Screenshot(pictureFile);
    return frames;
}

// The game keeps some state across scenes within one program (a second run of the same level parts
// from the first after about a minute), so each run is played in a process of its own; the two runs
// play side by side.
class PlayApart {
public:
    explicit PlayApart(bool ahead) {
        const std::filesystem::path folder = std::filesystem::temp_directory_path();
        const std::string tag = std::to_string(getpid()) + (ahead ? "-ahead" : "-grown");
        framesFile_ = folder / ("made_ahead_" + tag + ".bin");
        pictureFile_ = folder / ("made_ahead_" + tag + ".png");
        child_ = fork();
        if (child_ == 0) {
            std::vector<Frame> frames = Play(ahead, pictureFile_);
            std::ofstream out(framesFile_, std::ios::binary);
            out.write(reinterpret_cast<const char*>(frames.data()),
                      static_cast<std::streamsize>(frames.size() * sizeof(Frame)));
            out.close();
            _exit(out ? 0 : 1);
        }
    }

    // Waits for the run to end; its frames, and its last picture in picture.
    std::vector<Frame> Finish(std::string& picture) {
        int status = 0;
        waitpid(child_, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        std::string bytes = Contents(framesFile_);
        std::vector<Frame> frames(bytes.size() / sizeof(Frame));
        std::memcpy(frames.data(), bytes.data(), frames.size() * sizeof(Frame));
        picture = Contents(pictureFile_);
        std::filesystem::remove(framesFile_);
        std::filesystem::remove(pictureFile_);
        return frames;
    }

private:
    std::filesystem::path framesFile_, pictureFile_;
    pid_t child_ = -1;
};
} // namespace

TEST(MadeAhead, ALevelPlaysTheSameHoweverMuchItsPoolsMadeAtLoad) {
    PlayApart grownRun(false), filledRun(true);
    std::string grown, filled;
    std::vector<Frame> onDemand = grownRun.Finish(grown);
    std::vector<Frame> ahead = filledRun.Finish(filled);
    ASSERT_EQ(onDemand.size(), 60u * 60);
    ASSERT_EQ(ahead.size(), onDemand.size());
    for (size_t i = 0; i < onDemand.size(); ++i)
        ASSERT_TRUE(onDemand[i] == ahead[i])
            << "play parts at frame " << i << " rng " << (onDemand[i].random == ahead[i].random) << " e "
            << onDemand[i].enemies << "/" << ahead[i].enemies << " b " << onDemand[i].bullets << "/"
            << ahead[i].bullets << " i " << onDemand[i].items << "/" << ahead[i].items << " ship "
            << onDemand[i].shipX << "," << onDemand[i].shipY << " / " << ahead[i].shipX << ","
            << ahead[i].shipY << " en " << onDemand[i].enemiesX << "/" << ahead[i].enemiesX;
    EXPECT_FALSE(grown.empty());
    EXPECT_TRUE(grown == filled) << "the last frames are drawn differently";
}
