#pragma once

#include "engine/testing/TestHost.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Collider2D;
}

// A scripted player of the campaign, for the balance run: the real game from a fresh save, its levels
// flown by the dodging scripted pilot with a ship that can be hit, and at home between levels every
// source a desktop player has (the daily gift, the quests and achievements, free loot boxes, the
// supply shop) claimed and the gold and pieces spent on the strongest ship, through the game's own
// screens and calls. The calendar clock moves with the play: each attempt takes its game seconds
// and a minute at the menus, and a day ends after the day's playing time.
class BalancePlayer {
public:
    struct Options {
        uint32_t seed = 1;
        int minutesPerDay = 30;
        int maxAttempts = 6;
        // Crystals kept back for revives; the rest buys boxes and the supply shop's goods.
        int crystalReserve = 10;
        // Prints what touched the ship at each death.
        bool reportDeaths = false;
        // Prints, after each visit home, what each source paid and what was spent.
        bool ledger = false;
    };
    // One level's result, as the table shows it.
    struct Result {
        int level = 0;
        bool won = false;
        int attempts = 0;
        double seconds = 0; // game seconds of the last attempt
        int stars = 0;
        int totalStars = 0;
        float power = 0, recommended = 0; // when the last attempt started
        int gold = 0, crystals = 0;
        int pieces = 0;                  // of the ship flown, held after the home visit
        std::string ship;                // flown on the last attempt: name, level and evolve
        int revives = 0;                 // over all attempts
        int day = 0;                     // the day of play the level was finished on
        bool starsShort = false;         // the level was closed for want of stars
        std::vector<double> waveSeconds; // game seconds of each wave of the last attempt
    };

    explicit BalancePlayer(const Options& options);
    ~BalancePlayer();

    // Starts the game on its fresh save (a new player lands in level 1).
    bool Start();
    // Plays the level until it is won or the attempts run out, with a visit home after each attempt.
    Result Play(int level);

private:
    enum class Outcome { Won, Lost, Stuck };
    Outcome Attempt(Result& result);
    // Between levels: everything the home screen pays, then the spending.
    void VisitHome();
    void ClaimDailyGift();
    void ClaimQuests();
    void OpenFreeBoxes();
    void BuyFromSupplyShop();
    void SpendOnShips();
    // The owned ship to pour what the player holds into.
    int BestShip() const;
    // The ship's power once the pieces held and the gold (or, without the limit, any gold) are spent on it.
    float ProjectedPower(int shipId, bool goldWithoutLimit = false) const;
    bool OpenLevel(int level, bool useBoosters);
    bool GoHome();
    void PassTime(double seconds);
    // What touches the ship now, and where it is.
    std::string NearShip();
    void ReportDeath(int level, double second);
    // Runs one step of the visit home and, with the ledger on, prints what it changed.
    template <typename Step> void Booked(const char* source, Step step);
    template <typename Layer> Layer* OpenTab(int tab);

    Options options_;
    engine::testing::TestHost host_;
    int64_t dayStart_ = 0;
    double playedToday_ = 0;
    int day_ = 1;
    std::string nearShip_; // a frame before, when deaths are reported
    std::vector<engine::Collider2D*> found_;
};
