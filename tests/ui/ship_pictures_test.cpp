// The menus that picture the ships: the level map's chooser, the upgrade grid and the profile. Each
// shows the eight ships of the hangar (not the rig's ninth type, which no player owns), each in the
// shape and colour it flies in.
#include "ui/home_fixture.h"

#include "core/Static.h"
#include "data/config/UIConfig.h"
#include "data/types/ShipName.h"
#include "economy/UIUpgradeController.h"
#include "online/profiles/PopupUserInfor.h"
#include "shell/ButtonPressed.h"
#include "ui/popups/ItemSelectShipInMap.h"
#include "ui/popups/PopupSelectShip.h"

#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/io/Device.h"
#include "engine/render/SpriteCatalogue.h"

#include <algorithm>
#include <cctype>

using namespace engine;

namespace {
// The model a ship flies with at an evolve stage.
const SpriteShape& Flying(int ship, int evolve) {
    // The catalogue key is the lower-cased ship name with the evolve stage: the name CRYO at stage
    // 2 gives ship_cryo_e2.
    std::string key = ToString(static_cast<SHIP_NAME>(ship));
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
    return SpriteCatalogue::Get("ship_" + key + "_e" + std::to_string(evolve));
}
// Compares what is drawn and not the sprite's name, so a menu may use a key of its own as long as
// kind, colour and points are equal.
bool LooksLike(const std::string& sprite, const SpriteShape& flying) {
    const SpriteShape& shown = SpriteCatalogue::Get(sprite);
    return shown.kind == flying.kind && shown.color == flying.color && shown.points == flying.points;
}
// The widget must sit on a RectTransform.
Rect RectOf(Component* widget) {
    return dynamic_cast<RectTransform*>(widget->transform())->screenRect();
}
// Touching edges count as inside.
bool Inside(Rect inner, Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}
// Channels from 0 to 1 are rounded to the nearest byte: 0.5 gives 127.5 + 0.5, so 128.
testsupport::Rgb ToRgb(Color c) {
    return {static_cast<int>(c.r * 255 + 0.5f), static_cast<int>(c.g * 255 + 0.5f),
            static_cast<int>(c.b * 255 + 0.5f)};
}
// The last ship of the hangar, looked for on the screenshots.
constexpr int kCryo = static_cast<int>(SHIP_NAME::CRYO);
// Any stage but 0 would do: it lets the test tell the views that follow the evolve stage from
// those that stay at stage 0.
constexpr int kCryoEvolve = 2;
} // namespace

// Boots the home screens with everything unlocked and measures how much of the Cryo is visible in
// a widget's rectangle, at more than one window size.
struct ShipPictures : HomeFixture {
    // Every feature open: the upgrade tab unlocked, no unlock tutorial over the screens.
    void SetUp() override { Static::isUnlockAll = true; }
    // Both values are process-wide. TearDown also runs after a failed ASSERT, so later tests get
    // the locks and the 720 by 1280 screen back.
    void TearDown() override {
        Static::isUnlockAll = false;
        Device::SetScreenSize({720, 1280});
    }
    // Lays the screens out for a window size and draws at that size.
    void Resize(Vector2Int size) {
        // The size is set before drawing is enabled, and two frames then pass so that the layout
        // and the picture follow it.
        Device::SetScreenSize(size);
        host.EnableDrawing();
        host.Step(2);
    }
    // A screenshot (kept in $STARLANE_SHOTS when set, to look at) with the Cryo's pixels in an area.
    int CryoPixels(const std::string& name, Component* where) {
        host.Step(2);
        const auto shot = testsupport::TakeScreenshot(host, name);
        EXPECT_TRUE(shot && shot->ok()) << name;
        // Without a screenshot the count is 0, which also fails the caller's check. The colour is
        // that of stage 0 even where the Cryo is shown evolved, as in the profile.
        return shot ? shot->Count(RectOf(where), ToRgb(Flying(kCryo, 0).color)) : 0;
    }
};

TEST_F(ShipPictures, TheChooserTheUpgradeGridAndTheProfileShowTheEightAsTheyFly) {
    BootHome(
        [](DataKeeper& keeper) {
            // Adds ships 1 to 7; ship 0 is not added here but is expected in the menus below.
            for (int id = 1; id < UIConfig::Instance().GetUpgradeConfig().GetSumShip(); ++id)
                keeper.AddUnlockShip(id, static_cast<SHIP_NAME>(id));
            // Comes after the loop, which has added the Cryo's record.
            keeper.GetShipInfo(kCryo)->evolve = kCryoEvolve;
        },
        true);
    const int ships = UIConfig::Instance().GetUpgradeConfig().GetSumShip();
    // The later loops index the lists with this count, so a different number ends the test here.
    ASSERT_EQ(ships, 8);
    host.EnableDrawing();

    ASSERT_TRUE(Tap("btnSelectShip"));
    host.StepSeconds(0.5);
    PopupSelectShip* chooser = PopupSelectShip::GetInstance();
    ASSERT_EQ(chooser->listItemShip.size(), 8u);
    for (const auto& cell : chooser->listItemShip) {
        // The id comes from the cell's own button, so the check does not depend on the order of
        // the cells.
        const int id = cell->GetComponent<ButtonPressed>()->id;
        EXPECT_TRUE(LooksLike(cell->GetComponent<ItemSelectShipInMap>()->img_ship->sprite(), Flying(id, 0)))
            << "the thumbnail of ship " << id;
        // The large picture has to follow the selection and shows stage 0 for each ship, the
        // evolved Cryo included. The last cell is the Cryo's, so the loop leaves it selected for
        // the pixel counts.
        chooser->SelectShip_OnClick(id);
        EXPECT_TRUE(LooksLike(chooser->img_pre_ship->sprite(), Flying(id, 0)))
            << "the picture of ship " << id;
    }
    host.StepSeconds(0.5);
    // Both sizes have the same 9:16 shape. The floors scale with the width: the picture needs more
    // than 8640 pixels at 720 wide and 5400 at 450, the thumbnail 2880 and 1800.
    for (Vector2Int size : {Vector2Int{720, 1280}, Vector2Int{450, 800}}) {
        Resize(size);
        const std::string name = "ship_chooser_" + std::to_string(size.x);
        EXPECT_GT(CryoPixels(name, chooser->img_pre_ship.get()), size.x * 12) << name << ": the picture";
        EXPECT_GT(
            CryoPixels(name,
                       chooser->listItemShip.back()->GetComponent<ItemSelectShipInMap>()->img_ship.get()),
            size.x * 4)
            << name << ": the thumbnail";
    }
    // The rectangles checked further down are written for this size.
    Resize({720, 1280});
    BackKey();

    ASSERT_TRUE(Tap("TabUpgrade"));
    host.StepSeconds(1);
    auto* upgrade = FindObjectOfType<UIUpgradeController>();
    ASSERT_NE(upgrade, nullptr);
    ASSERT_EQ(upgrade->listShipInView.size(), 8u);
    EXPECT_EQ(upgrade->listItemUpgrade->transform()->childCount(), 2) << "two rows of four";
    const Rect bar = dynamic_cast<RectTransform*>(Find("TabBar")->transform())->screenRect();
    // What is left above the tab bar: a bar at y 0 and 140 high leaves a rectangle from y 140 with
    // height 1140.
    const Rect screen{0, bar.y + bar.height, 720, 1280 - bar.y - bar.height};
    for (int id = 0; id < ships; ++id) {
        // The ship's icon is the cell's first child; the cell's own Image only serves as the area
        // for the pixel count below.
        auto* icon =
            upgrade->listShipInView[id]->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
        EXPECT_TRUE(LooksLike(icon->sprite(), Flying(id, 0))) << "the grid cell of ship " << id;
        EXPECT_TRUE(Inside(RectOf(icon), screen))
            << "the grid cell of ship " << id << " is above the tab bar";
    }
    EXPECT_GT(CryoPixels("upgrade_grid", upgrade->listShipInView[kCryo]->GetComponent<Image>()), 1000)
        << "the Cryo's cell";
    // Unlike the grid, the detail view must show the stage the ship has reached.
    upgrade->ShowInforShipChoose(kCryo);
    EXPECT_TRUE(LooksLike(upgrade->img_ship->sprite(), Flying(kCryo, kCryoEvolve)));

    ASSERT_TRUE(Tap("TabPlay"));
    ASSERT_TRUE(Tap("btnProfile"));
    host.StepSeconds(0.5);
    PopupUserInfor* profile = PopupUserInfor::GetInstance();
    ASSERT_EQ(profile->listShips->transform()->childCount(), 8);
    for (int id = 0; id < ships; ++id) {
        GameObject* entry = profile->listShips->transform()->GetChild(id)->gameObject();
        auto* picture = entry->transform()->GetChild(0)->gameObject()->GetComponent<Image>();
        // Only the Cryo was evolved, so it is expected at stage 2 and the other ships at stage 0.
        EXPECT_TRUE(LooksLike(picture->sprite(), Flying(id, id == kCryo ? kCryoEvolve : 0)))
            << "the profile entry of ship " << id;
        EXPECT_TRUE(Inside(RectOf(picture), {0, 0, 720, 1280})) << "the profile entry of ship " << id;
    }
    GameObject* cryo = profile->listShips->transform()->GetChild(kCryo)->gameObject();
    EXPECT_GT(CryoPixels("profile_ships", cryo->GetComponent<Image>()), 1000) << "the Cryo's entry";
}
