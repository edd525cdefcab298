#pragma once

#include "ui/home_fixture.h"

#include "core/Static.h"
#include "core/UILocalization.h"
#include "data/save/UnlockProgress.h"
#include "online/platform/AdsManager.h"
#include "shell/LayerManager.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/object/GameObject.h"
#include "engine/render/SpriteCatalogue.h"
#include "engine/testing/TestHost.h"

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The real game in its home scene with every feature open and their unlock tutorials already seen (a
// test that wants one clears its record), and the tabs of the shop, the loot boxes and the upgrades.
struct EconomyHome : HomeFixture {
    void Boot(const std::function<void(DataKeeper&)>& more = {}) {
        BootHome([more](DataKeeper& keeper) {
            keeper.SetCurrentLevelUnlock(Static::maxLevel);
            for (UNLOCK_PROGRESS seen :
                 {UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP, UNLOCK_PROGRESS::UNLOCK_EVOLVESHIP,
                  UNLOCK_PROGRESS::UNLOCK_GACHA, UNLOCK_PROGRESS::UNLOCK_QUEST, UNLOCK_PROGRESS::UNLOCK_SHOP,
                  UNLOCK_PROGRESS::UNLOCK_SPITFIRE, UNLOCK_PROGRESS::UNLOCK_ENDLESS,
                  UNLOCK_PROGRESS::UNLOCK_PILOT_TRAINING, UNLOCK_PROGRESS::UNLOCK_REDTAIL,
                  UNLOCK_PROGRESS::HAS_NEW_SHIP})
                keeper.SetFirstTimeProgression(ToString(seen));
            if (more)
                more(keeper);
        });
    }
    static void SetMoney(DataKeeper& keeper, int gold, int crystal) {
        keeper.AddGold(gold - keeper.Gold());
        keeper.AddCrystal(crystal - keeper.Crystal());
    }
    static void SetPieces(int ship, int pieces) {
        UIPlayerInfor& player = *UIPlayerInfor::Instance();
        player.AddShipPiece(ship, pieces - player.GetShipPieceQuantity(ship), false);
    }
    static std::string Localized(const char* key) {
        return UILocalization::Instance()->GetLocalizedValue(key);
    }
    // Opens a home tab as its tab button would and lets its fade settle.
    template <typename Layer> Layer* OpenTab(TAB_TYPE tab) {
        UINavigatorController::Instance()->SwitchTab(tab);
        host.StepSeconds(0.5);
        return LayerManager::CreateLayer<Layer>();
    }
    // A UI object's rectangle on screen, and whether one rectangle lies inside another.
    static engine::Rect ScreenRect(engine::GameObject* object) {
        return dynamic_cast<engine::RectTransform*>(object->transform())->screenRect();
    }
    static bool Inside(const engine::Rect& inner, const engine::Rect& outer) {
        constexpr float kSlack = 0.5f;
        return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
               inner.x + inner.width <= outer.x + outer.width + kSlack &&
               inner.y + inner.height <= outer.y + outer.height + kSlack;
    }
    // A finger's drag upward from a point, in steps of 40 pixels, then a second to settle.
    void DragUp(engine::Vector2 from, float distance) {
        host.PointerDown(from);
        host.Step();
        for (float moved = 40; moved <= distance; moved += 40) {
            host.PointerMove({from.x, from.y + moved});
            host.Step();
        }
        host.PointerUp({from.x, from.y + distance});
        host.StepSeconds(1);
    }
    // The sprite names under an object that the catalogue lacks.
    static std::vector<std::string> MissingSprites(engine::GameObject* root) {
        std::vector<std::string> missing;
        for (engine::Image* image : root->GetComponentsInChildren<engine::Image>(true))
            if (!image->sprite().empty() && !engine::SpriteCatalogue::Has(image->sprite()))
                missing.push_back(image->sprite());
        return missing;
    }
};

// The screenshot of the current frame; also copied to $STARLANE_SHOTS when that is set, to look at.
struct EconomyShot {
    std::filesystem::path file;
    std::unique_ptr<testsupport::ScreenshotImage> image;
    EconomyShot(engine::testing::TestHost& host, const std::string& name)
        : file(host.dataPath() / (name + ".png")) {
        EXPECT_TRUE(host.Screenshot(file));
        if (const char* keep = std::getenv("STARLANE_SHOTS"))
            std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        image = std::make_unique<testsupport::ScreenshotImage>(file);
    }
    int Count(engine::Rect area, testsupport::Rgb colour) const { return image->Count(area, colour); }
};
