/*
 * Plays the game unattended, through its real scenes, popups and click handlers, and reports how
 * each level went. Start boots into a match; after that Play is called per level and repeats a
 * cycle of opening the level, letting the scripted pilot fly it, moving the calendar on, going
 * home and spending what was earned. Progress lives in the game's own singletons, so each level
 * starts from what the earlier ones left behind. The wall clock is overridden for as long as the
 * player exists, which makes daily gifts and quests follow the simulated days.
 */
#include "BalancePlayer.h"

#include "app/CoreScenes.h"
#include "app/GameScenes.h"
#include "core/ScreenName.h"
#include "data/GameData.h"
#include "data/config/UIConfig.h"
#include "data/config/UpgradeConfig.h"
#include "data/content/Formula.h"
#include "data/content/ShipData.h"
#include "data/save/DataKeeper.h"
#include "economy/LootBoxController.h"
#include "economy/ShopCrystalSupplyController.h"
#include "economy/SupplyKeeper.h"
#include "match/GameController.h"
#include "progression/dailygift/PopupDailyGift.h"
#include "progression/quests/IQuestMNG.h"
#include "progression/quests/ItemQuest.h"
#include "progression/quests/QuestKeeper.h"
#include "shell/FaderScene.h"
#include "shell/LayerManager.h"
#include "ships/craft/ShipController.h"
#include "state/CheckLiveTime.h"
#include "state/UIPlayerInfor.h"
#include "ui/UINaviInGame.h"
#include "ui/ingame/PopupDefeat.h"
#include "ui/ingame/PopupDieCountDown.h"
#include "ui/ingame/PopupVictory.h"
#include "ui/popups/PopupLevelConfirm.h"
#include "ui/screens/UINavigatorController.h"

#include "support/ScriptedPilot.h"

#include "arena/LaserBeamBase.h"

#include "engine/loop/Time.h"
#include "engine/loop/WallClock.h"
#include "engine/object/GameObject.h"
#include "engine/object/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cstdio>
#include <limits>

using engine::GameObject;

namespace {
// The run's calendar starts on a Monday at six in the evening (UTC; the tool sets the zone), when a
// player sits down to play.
constexpr int64_t kFirstEvening = 1767571200 + 18 * 3600; // 2026-01-05 18:00
constexpr double kMenuSeconds = 60;                       // at the menus around each attempt
constexpr double kAttemptLimit = 900;                     // game seconds before an attempt counts as stuck

std::string ActiveScene() {
    return engine::SceneManager::GetActiveScene().name();
}
// Looked up anew on each call; GameData and its keeper must exist, so this is for use after Start.
DataKeeper& Keeper() {
    return *GameData::Instance()->dataKeeper;
}
UIPlayerInfor& Player() {
    return *UIPlayerInfor::Instance();
}
// A feature counts as locked while there is no CheckLiveTime.
bool Open(UNLOCK_PROGRESS feature) {
    CheckLiveTime* live = CheckLiveTime::Instance();
    return live && live->IsUnlockProgression(feature);
}
// A missing popup counts as not shown, and so does one whose parent is inactive.
bool Shown(GameObject* popup) {
    return popup && popup->activeInHierarchy();
}
const UpgradeShip& Row(int shipId) {
    return *UIConfig::Instance().GetUpgradeConfig().GetShipConfig(shipId);
}
int ShipCount() {
    return UIConfig::Instance().GetUpgradeConfig().GetSumShip();
}
float Rarity(int shipId) {
    return GameData::Instance()->ships[ShipData::IdOf(shipId)]->rarityMod;
}
// Pieces needed for the next evolve, as the upgrade screen asks them.
int EvolveCost(int evolve) {
    // The cost is looked up by the stage to be reached: a ship at evolve 0 asks for that of stage
    // 1.
    return UIPlayerInfor::GetNumPieceToEvolve(evolve + 1);
}
} // namespace

BalancePlayer::BalancePlayer(const Options& options) : options_(options), host_(options.seed) {
    dayStart_ = kFirstEvening;
    // Set before Start loads a scene, so the game sees the simulated date from its first scene on.
    engine::WallClock::SetOverride(dayStart_);
}

BalancePlayer::~BalancePlayer() {
    // The override is process-wide; nullopt gives the real clock back.
    engine::WallClock::SetOverride(std::nullopt);
}

// Books play time and jumps to the next evening once the day's minutes are used up. With 60
// minutes a day and 260 seconds per attempt, the fourteenth attempt reaches 3640 seconds and ends
// the day.
void BalancePlayer::PassTime(double seconds) {
    playedToday_ += seconds;
    engine::WallClock::Advance(static_cast<int64_t>(seconds));
    if (playedToday_ < options_.minutesPerDay * 60.0)
        return;
    // The next evening.
    dayStart_ += 86400;
    // Set from the start of the day and not by adding 24 hours to the present time, so each
    // session begins at 18:00. Seconds over the daily limit are dropped.
    engine::WallClock::SetOverride(dayStart_);
    playedToday_ = 0;
    ++day_;
}

bool BalancePlayer::Start() {
    RegisterGameScenes();
    host_.LoadScene(CoreScenes::kStartScene);
    // The boot counts as done only in the match scene, so the first call of Play finds a level
    // already open.
    return host_.StepUntil([] { return GameController::Instance() && ActiveScene() == "SceneInGame"; }, 30);
}

// Tries a level until it is won, the attempts run out or something stops it. Revives add up over
// all attempts, while seconds, waves, power and ship describe the last one flown.
BalancePlayer::Result BalancePlayer::Play(int level) {
    Result result;
    result.level = level;
    for (int attempt = 1; attempt <= options_.maxAttempts && !result.won; ++attempt) {
        // Right after Start the match is already running, so the first level asked for must be the
        // one the boot opened.
        if (ActiveScene() != "SceneInGame") {
            // Too few stars is reported apart from a defeat, since more attempts at this level
            // would not help.
            if (!Player().CanPlayLevel(level)) {
                result.starsShort = true;
                break;
            }
            // Boosters are kept for the hard fights: a boss or a level already lost once.
            if (!OpenLevel(level, attempt > 1 || level % 8 == 0))
                break;
        }
        // Set only once the level is open, so a level that fails to open does not count as an
        // attempt.
        result.attempts = attempt;
        Outcome outcome = Attempt(result);
        result.won = outcome == Outcome::Won;
        // The clock moves before the visit home, so that a new day's gift and quests can be
        // collected in that visit.
        PassTime(result.seconds + kMenuSeconds);
        if (outcome == Outcome::Stuck || !GoHome())
            break;
        // Also done after a win, so the totals below include what the visit earned and spent.
        VisitHome();
    }
    result.stars = Keeper().GetStarRatingByLevel(level);
    result.totalStars = Keeper().TotalStar();
    result.gold = Keeper().Gold();
    result.crystals = Keeper().Crystal();
    // The visit may have selected another ship, so these pieces can belong to a different ship
    // than the one named in result.ship.
    int ship = Keeper().CurrentSelectedShipId();
    result.pieces = Player().GetShipPieceQuantity(ship);
    result.day = day_;
    return result;
}

// Flies one attempt to its victory or defeat, answering each revive offer on the way. Stuck means
// that the match did not come up or that no popup ended a stretch of play in time.
BalancePlayer::Outcome BalancePlayer::Attempt(Result& result) {
    if (!host_.StepUntil([] { return GameController::Instance() && UINaviInGame::Instance(); }, 10))
        return Outcome::Stuck;
    const ShipInfo& ship = *Keeper().GetShipInfo(Keeper().CurrentSelectedShipId());
    // Taken before the flight, so that power and difficulty compare the ship as it enters the
    // level.
    result.power = Player().GetPowerAfterUpLevelShip(ship.shipId, ship.level, ship.evolve);
    result.recommended = static_cast<float>(Formula::GetLevelDifficulty(result.level));
    // Reads as name, level and evolve, such as "Name 12/1".
    result.ship = GameData::Instance()->ships[ShipData::IdOf(ship.shipId)]->shipName + " " +
                  std::to_string(ship.level) + "/" + std::to_string(ship.evolve);
    ScriptedPilot::Fly(ScriptedPilot::Mode::Dodge);
    double start = engine::Time::time();
    bool wasDead = false;
    result.waveSeconds.clear();
    // Counting starts at wave 0, so the first entry is the time until the index first changes. The
    // last wave is added on victory; a lost attempt has no entry for the wave it died in.
    int wave = 0;
    double waveStart = start;
    for (;;) {
        // The condition runs as the game steps, so it also serves to sample waves and deaths. The
        // limit counts from each call: after a revive the attempt has a fresh 900 seconds.
        bool settled = host_.StepUntil(
            [&] {
                if (GameController::Instance()->currentWaveIndex != wave) {
                    wave = GameController::Instance()->currentWaveIndex;
                    result.waveSeconds.push_back(engine::Time::time() - waveStart);
                    waveStart = engine::Time::time();
                }
                if (ShipController* craft = GameController::Instance()->PlayerShip()) {
                    // wasDead limits the report to the moment of death; without it each further
                    // frame as a wreck would report again.
                    if (craft->isDead && !wasDead && options_.reportDeaths)
                        ReportDeath(result.level, engine::Time::time() - start);
                    wasDead = craft->isDead;
                    // A shot that hits is gone by the time the death shows: what was near a frame
                    // before names it.
                    if (!craft->isDead && options_.reportDeaths)
                        nearShip_ = NearShip();
                }
                UINaviInGame* navi = UINaviInGame::Instance();
                return navi && (Shown(navi->popupDieCountDown.get()) ||
                                (navi->popupLose && Shown(navi->popupLose->gameObject())) ||
                                (navi->popupVictory && Shown(navi->popupVictory->gameObject())));
            },
            kAttemptLimit);
        result.seconds = engine::Time::time() - start;
        if (!settled)
            return Outcome::Stuck;
        UINaviInGame& navi = *UINaviInGame::Instance();
        if (Shown(navi.popupVictory->gameObject())) {
            result.waveSeconds.push_back(engine::Time::time() - waveStart);
            return Outcome::Won;
        }
        if (navi.popupLose && Shown(navi.popupLose->gameObject()))
            return Outcome::Lost;
        // A revive the game offers is taken whenever it can be paid; otherwise the level is given up.
        auto* offer = navi.popupDieCountDown->GetComponent<PopupDieCountDown>();
        // Crystals are spent here without regard to the reserve, which is kept for this purpose.
        // Holding 3, a price of 2 is paid and a following price of 4 is declined; a free revive
        // always passes.
        if (offer->priceRevive <= static_cast<float>(Keeper().Crystal())) {
            ++result.revives;
            offer->Revive_OnClick();
        } else {
            // Giving up does not end the loop by itself: the next wait sees the defeat popup and
            // returns Lost.
            offer->Surrender_OnClick();
        }
        // One frame lets the click take effect before the next wait looks at the popups again.
        host_.Step();
    }
}

// Describes the ship's position and the dangers around it as one line of text. It needs a match
// with a ship in it.
std::string BalancePlayer::NearShip() {
    engine::Vector2 at = GameController::Instance()->ShipTransform()->position();
    // The mask is built on the first call and kept, as the layers stay the same.
    static const int threats = engine::LayerMask::GetMask({"Enemy", "EnemyBullet"});
    char place[48];
    std::snprintf(place, sizeof place, "(%.2f, %.2f):", at.x, at.y);
    std::string near = place;
    // The box is 1.2 wide and 1.4 high and centred on the ship; only colliders on the two threat
    // layers are found.
    engine::Physics2D::OverlapBoxAll(at, {1.2f, 1.4f}, 0, found_, threats);
    for (engine::Collider2D* c : found_)
        if (c->enabled())
            near += " " + c->gameObject()->name();
    // Beams are listed whenever they fire, however far from the ship they are.
    for (LaserBeamBase* laser : engine::FindObjectsOfType<LaserBeamBase>())
        if (laser->shooting)
            near += " beam:" + laser->gameObject()->name();
    return near;
}

// nearShip_ still holds the last frame the ship was alive, because Attempt stops sampling at
// death. The line therefore shows both moments.
void BalancePlayer::ReportDeath(int level, double second) {
    std::string before = nearShip_;
    std::fprintf(stderr, "death: level %d at %.1f s, ship %s; a frame before %s\n", level, second,
                 NearShip().c_str(), before.c_str());
}

// Leaves the match by the button that fits its end. False means that there was no match screen or
// that the home scene did not come up within 20 seconds.
bool BalancePlayer::GoHome() {
    // The pilot goes first so that it no longer steers while the menus are used.
    if (GameObject* pilot = GameObject::Find("ScriptedPilot"))
        engine::Destroy(pilot);
    // Ends a touch that may still be held, which would otherwise carry over into the menus.
    host_.PointerUp({0, 0});
    UINaviInGame* navi = UINaviInGame::Instance();
    if (!navi)
        return false;
    if (navi->popupVictory && Shown(navi->popupVictory->gameObject())) {
        // The buttons come once the stars and rewards have been shown.
        PopupVictory& victory = *navi->popupVictory;
        // The result is not needed: after 10 seconds the way back is taken even if the buttons
        // have not appeared.
        host_.StepUntil([&victory] { return victory.g_buttons && victory.g_buttons->activeInHierarchy(); },
                        10);
        victory.BackMenu_OnClick();
    } else if (navi->popupLose) {
        navi->popupLose->MainMenu_OnClick();
    }
    bool home =
        host_.StepUntil([] { return ActiveScene() == "HomeScene" && UINavigatorController::Instance(); }, 20);
    host_.StepSeconds(1.5);
    return home;
}

// Half a second passes between the switch and the request for the layer. Callers check the result
// for null.
template <typename Layer> Layer* BalancePlayer::OpenTab(int tab) {
    UINavigatorController::Instance()->SwitchTab(static_cast<TAB_TYPE>(tab));
    host_.StepSeconds(0.5);
    return LayerManager::CreateLayer<Layer>();
}

// Runs a step and, with the ledger on, prints what it changed. The step runs either way. Gold
// going from 500 to 350 shows as -150.
template <typename Step> void BalancePlayer::Booked(const char* source, Step step) {
    // Summed over all ships, since gifts, boxes and goods can bring pieces for ships that are not
    // flown.
    auto pieces = [] {
        int held = 0;
        for (int id = 0; id < ShipCount(); ++id)
            held += Player().GetShipPieceQuantity(id);
        return held;
    };
    // Remembered before the step, because spending on ships may select another one and the
    // difference must be about the same ship.
    const int flown = Keeper().CurrentSelectedShipId();
    int gold = Keeper().Gold(), crystals = Keeper().Crystal(), held = pieces(),
        heldFlown = Player().GetShipPieceQuantity(flown), boxes = Keeper().GetNumberSupplyBox();
    step();
    if (options_.ledger)
        std::fprintf(stderr, "  %-8s gold %+7d crystals %+5d pieces %+4d (flown ship %+4d) free boxes %+3d\n",
                     source, Keeper().Gold() - gold, Keeper().Crystal() - crystals, pieces() - held,
                     Player().GetShipPieceQuantity(flown) - heldFlown, Keeper().GetNumberSupplyBox() - boxes);
}

// Income comes before spending. The shop precedes the boxes so that a box bought is opened in the
// same visit, and the ships come last, when all gold and pieces are in.
void BalancePlayer::VisitHome() {
    Booked("gift", [this] { ClaimDailyGift(); });
    Booked("quests", [this] { ClaimQuests(); });
    Booked("shop", [this] { BuyFromSupplyShop(); });
    Booked("boxes", [this] { OpenFreeBoxes(); });
    Booked("ships", [this] { SpendOnShips(); });
    UINavigatorController::Instance()->SwitchTab(TAB_TYPE::TAB_PLAY);
    host_.StepSeconds(0.5);
}

void BalancePlayer::ClaimDailyGift() {
    QuestKeeper* quests = GameData::Instance()->questKeeper.get();
    // Nothing to claim is the normal case on later visits of the same day.
    if (!quests || !quests->isHasDailyGift)
        return;
    if (auto* gift = LayerManager::CreateLayer<PopupDailyGift>()) {
        gift->Show(LAYER_TYPE::POPUP);
        host_.Step(2);
        // The popup is given two frames to open before the claim, and a second for the claim to
        // run before it is closed.
        gift->Claim_OnClick();
        host_.StepSeconds(1);
        gift->Close_OnClick();
        host_.StepSeconds(0.5);
    }
}

void BalancePlayer::ClaimQuests() {
    if (!Open(UNLOCK_PROGRESS::UNLOCK_QUEST))
        return;
    UINavigatorController::Instance()->SwitchTab(TAB_TYPE::TAB_QUEST);
    host_.Step(3);
    // A claimed achievement moves on to its next rung, which may be done already.
    for (int round = 0; round < 40; ++round) {
        IQuestMNG* tab = IQuestMNG::Instance();
        if (!tab)
            return;
        // Takes the first row that is visible, finished and not yet done for good; once it is set,
        // the remaining rows no longer match.
        ItemQuest* claimable = nullptr;
        for (auto* rows : {&tab->listItemDailyQuest, &tab->listItemWeeklyQuest})
            for (auto& row : *rows)
                if (row && row->gameObject()->activeInHierarchy() && row->Quest() && row->Quest()->isFinish &&
                    !row->Quest()->isFinishAll && row->Quest()->strTypeQuest != "LOGIN" && !claimable)
                    claimable = row.get();
        if (!claimable)
            return;
        claimable->CLaim_OnClick();
        host_.StepSeconds(1.5);
    }
}

void BalancePlayer::OpenFreeBoxes() {
    if (!Open(UNLOCK_PROGRESS::UNLOCK_GACHA))
        return;
    auto* boxes = OpenTab<LootBoxController>(static_cast<int>(TAB_TYPE::TAB_GACHA));
    if (!boxes)
        return;
    // Free boxes first, then the crystals beyond the revive reserve, a box at a time.
    for (int guard = 0; guard < 50; ++guard) {
        bool free = Keeper().GetNumberSupplyBox() > 0;
        // With a reserve of 6 and a box price of 10, 16 crystals still buy a box and 15 do not, as
        // only 9 are free to spend.
        if (!free && Keeper().Crystal() - options_.crystalReserve < boxes->reqCrystalOpen1Box)
            break;
        // If neither count changes, the click was refused, and repeating it would only use up the
        // remaining rounds.
        int crystals = Keeper().Crystal(), held = Keeper().GetNumberSupplyBox();
        boxes->Open1Box_OnClick();
        host_.StepSeconds(0.3);
        if (Keeper().Crystal() == crystals && Keeper().GetNumberSupplyBox() == held)
            break; // refused
    }
    host_.StepSeconds(0.5);
}

void BalancePlayer::BuyFromSupplyShop() {
    if (!Open(UNLOCK_PROGRESS::UNLOCK_SHOP))
        return;
    // Set before the tab is opened, so that the shop comes up on this page.
    ShopCrystalSupplyController::TabId = 1;
    auto* shop = OpenTab<ShopCrystalSupplyController>(static_cast<int>(TAB_TYPE::TAB_SHOP));
    if (!shop || !shop->mListViewSupply)
        return;
    host_.Step(2);
    SupplyKeeper& stock = SupplyKeeper::Instance();
    // Decided once before buying, so all goods of this visit are judged for the same ship.
    int main = BestShip();
    for (int slot = 0; slot < static_cast<int>(stock.mListItemSupplyProperties.size()); ++slot) {
        const ItemSupplyProperties& good = stock.mListItemSupplyProperties[slot];
        // Goods that are not active, or are paid for by watching an ad, are passed over.
        if (!good.IsActive || good.TypeCurrency == ItemSupplyTypeCurrency::GoldAds)
            continue;
        int price = good.Cost - good.CostDiscount;
        bool gold = good.TypeCurrency == ItemSupplyTypeCurrency::Gold;
        // The crystal purse leaves out the reserve and may be negative, in which case no positive
        // price fits.
        int purse = gold ? Keeper().Gold() : Keeper().Crystal() - options_.crystalReserve;
        if (price > purse)
            continue;
        // Pieces of the ship flown (or of a ship still to be had) and boxes, revives and gold for
        // crystals are worth it; boosters, buffs and cards are not worth the upgrades' gold.
        const UpgradeShip* pieceOf =
            UIConfig::Instance().GetUpgradeConfig().GetShipConfigFromPieceName(good.itemName);
        // A piece is wanted for the best ship or for one not owned yet; pieces of other owned
        // ships are left. Gold is wanted only when it is bought with crystals.
        bool wanted = (pieceOf && (pieceOf->id == main || !Player().HasOwnShip(pieceOf->id))) ||
                      good.itemName == ITEM_NAME::SUPPLY_BOX || good.itemName == ITEM_NAME::FREE_REVIVE ||
                      (!gold && good.itemName == ITEM_NAME::GOLD_SMALL_AMOUNT);
        // Goods other than pieces may take at most a quarter of the gold: with 1000 gold a price
        // of 250 passes and 251 does not.
        if (!wanted || (gold && price * 4 > Keeper().Gold() && !pieceOf))
            continue;
        // Finds the cell by the stock's index, so the cells must be in the same order as the stock
        // list.
        GameObject* cell = shop->mListViewSupply->transform()->GetChild(0)->GetChild(slot)->gameObject();
        // The click picks the good and the confirmation buys it, so the order is fixed. Popups are
        // closed before the next slot is tried.
        shop->ItemSupplyOnClick(cell);
        host_.Step(2);
        shop->ConfirmItemSupply();
        host_.StepSeconds(0.5);
        shop->HideAllPopup();
        host_.Step(2);
    }
}

// Works out the power a ship would have after spending all it can, without changing the save. With
// goldWithoutLimit only pieces and level caps hold it back, which gives the ship's ceiling. The
// ship must have a record.
float BalancePlayer::ProjectedPower(int shipId, bool goldWithoutLimit) const {
    // A copy, so raising evolve and level below does not touch the player's ship.
    ShipInfo ship = *Keeper().GetShipInfo(shipId);
    const UpgradeShip& row = Row(shipId);
    int gold = goldWithoutLimit ? std::numeric_limits<int>::max() : Keeper().Gold();
    int pieces = Player().GetShipPieceQuantity(shipId);
    bool evolveOpen = Open(UNLOCK_PROGRESS::UNLOCK_EVOLVESHIP);
    for (;;) {
        // Evolving is tried first because the level cap depends on the stage. SpendOnShips goes in
        // the same order, so the forecast follows the real spending.
        if (evolveOpen && ship.evolve < row.max_evolve && pieces >= EvolveCost(ship.evolve)) {
            pieces -= EvolveCost(ship.evolve);
            ++ship.evolve;
        } else if (ship.level < std::min(row.max_level, UIPlayerInfor::GetMaxLevelForEvolve(ship.evolve)) &&
                   gold >= Formula::UpgradeShipCost(ship.level)) {
            // With 1000 gold and costs of 300 and 400, two levels are bought and 300 gold is left
            // for the next comparison.
            gold -= Formula::UpgradeShipCost(ship.level);
            ++ship.level;
        } else {
            break;
        }
    }
    return Formula::GetShipPower(ship.level, ship.evolve, Rarity(shipId));
}

int BalancePlayer::BestShip() const {
    // A ship that climbs higher on the pieces it holds is taken as soon as it flies nearly as well as the
    // ship flown, so that the gold does not go into a ship whose pieces end before its levels do; a
    // ship that climbs no higher is taken only when it flies better.
    constexpr float kSwitchShare = 0.8f;
    int current = Keeper().CurrentSelectedShipId();
    // The present ship is projected by the same rules, so both sides count the gold and pieces
    // still to be spent.
    float now = ProjectedPower(current), ceiling = ProjectedPower(current, true);
    int best = current;
    float bestPower = 0;
    for (int id = 0; id < ShipCount(); ++id) {
        if (id == current || !Player().HasOwnShip(id))
            continue;
        float power = ProjectedPower(id), top = ProjectedPower(id, true);
        // Say now is 100 and ceiling 200. A ship with top 260 is worth it from power 80 on, one
        // with top 200 only above 100, and one with top 190 not at all.
        bool worth = top >= ceiling && (power > now || (top > ceiling && power >= kSwitchShare * now));
        // Among the ships worth taking the strongest wins, and on a tie the lower id. They are not
        // measured against the present ship again, so a slightly weaker one with a higher ceiling
        // can replace it.
        if (worth && power > bestPower) {
            best = id;
            bestPower = power;
        }
    }
    return best;
}

void BalancePlayer::SpendOnShips() {
    if (!Open(UNLOCK_PROGRESS::UNLOCK_UPGRADESHIP))
        return;
    // A ship whose pieces are all there is taken into the hangar.
    for (int id = 0; id < ShipCount(); ++id)
        if (!Player().HasOwnShip(id) && Player().GetShipPieceQuantity(id) >= Row(id).num_peice_to_unlock)
            Player().UnlockShip(id);
    // Chosen after the unlocks, so that a ship just gained can be picked at once.
    int ship = BestShip();
    bool evolveOpen = Open(UNLOCK_PROGRESS::UNLOCK_EVOLVESHIP);
    // Each round evolves once or buys one level and then starts over, because an evolve can raise
    // the level cap. The first refusal of an upgrade ends it, at the latest after 200 rounds.
    for (int guard = 0; guard < 200; ++guard) {
        if (evolveOpen && Player().EvolveShip(ship))
            continue;
        if (!Player().CanUpgradeShip(ship) || !Player().CheckCanUpgrade(ship) ||
            !Player().UpgradeShip(ship, false))
            break;
    }
    // All the spending went into this ship, so it is also the one the next attempt flies.
    Player().SetCurrentShip(ship);
}

// Opens a level from the home scene through its confirmation popup. False means that there was no
// popup or that the match was not running within 20 seconds.
bool BalancePlayer::OpenLevel(int level, bool useBoosters) {
    auto* confirm = PopupLevelConfirm::GetInstance();
    if (!confirm)
        return false;
    // The popup is told its level before it is shown, and Play_OnClick then starts that level.
    confirm->ShowStatus(level);
    confirm->Show(LAYER_TYPE::POPUP);
    host_.Step(2);
    UIPlayerInfor& player = Player();
    if (useBoosters) {
        // A booster is switched on only if one is in stock, and an empty stock switches it off.
        player.SetActiveBoost(BOOSTER_TYPE::GUN, Keeper().BoosterGunCount() > 0);
        player.SetActiveBoost(BOOSTER_TYPE::SHIELD, Keeper().BoosterShieldCount() > 0);
        player.SetActiveBoost(BOOSTER_TYPE::OVERLOAD, Keeper().BoosterOverloadCount() > 0);
    }
    confirm->Play_OnClick();
    bool playing = host_.StepUntil(
        [] {
            return ActiveScene() == "SceneInGame" && GameController::Instance() && UINaviInGame::Instance();
        },
        20);
    // Cleared only after the match has come up, so the choice holds for this level and does not
    // carry over into the next one.
    for (BOOSTER_TYPE type : {BOOSTER_TYPE::GUN, BOOSTER_TYPE::SHIELD, BOOSTER_TYPE::OVERLOAD})
        player.SetActiveBoost(type, false);
    return playing;
}
