// The balance run: the campaign played in order from a fresh save by a scripted player whose ship can
// be hit, who claims what a desktop player is paid and spends it as a sensible player would. It prints
// one line per level and, at the end, how the run went against the campaign's aims.
//
//     balance_run [--seed N] [--first N] [--last N] [--minutes-per-day N] [--attempts N] [--deaths]
//     [--ledger] [--waves]
//
// --deaths prints, at each death, what was touching the ship; --ledger what each source paid and what
// was spent at each visit home; --waves the game seconds of each wave of a level's last attempt.
#include "BalancePlayer.h"

#include "support/ScopedTimeZone.h"

#include "engine/io/Log.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct Arguments {
    BalancePlayer::Options options;
    int first = 1, last = 96;
    bool waves = false;
};

bool Parse(int argc, char** argv, Arguments& out) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name == "--deaths" || name == "--ledger") {
            (name == "--deaths" ? out.options.reportDeaths : out.options.ledger) = true;
            continue;
        }
        if (name == "--waves") {
            out.waves = true;
            continue;
        }
        if (i + 1 >= argc)
            return false;
        int value = std::atoi(argv[++i]);
        if (name == "--seed")
            out.options.seed = static_cast<uint32_t>(value);
        else if (name == "--first")
            out.first = value;
        else if (name == "--last")
            out.last = value;
        else if (name == "--minutes-per-day")
            out.options.minutesPerDay = value;
        else if (name == "--attempts")
            out.options.maxAttempts = value;
        else
            return false;
    }
    return out.first >= 1 && out.last <= 96 && out.first <= out.last;
}

void PrintRow(const BalancePlayer::Result& r, bool waves) {
    std::printf("%5d %4s %4d %7.0f %3d %5d %6.0f %6.0f %5.2f %8d %5d %5d %3d %4d  %s%s\n", r.level,
                r.won ? "won" : "lost", r.attempts, r.seconds, r.stars, r.totalStars, r.power, r.recommended,
                r.recommended > 0 ? r.power / r.recommended : 0.f, r.gold, r.crystals, r.pieces, r.revives,
                r.day, r.ship.c_str(), r.starsShort ? "  (not enough stars)" : "");
    if (waves) {
        std::printf("      waves:");
        for (double s : r.waveSeconds)
            std::printf(" %.0f", s);
        std::printf("\n");
    }
    std::fflush(stdout);
}
// A wall shows as a jump from one level to the next: the largest in game seconds and in attempts.
void PrintSteps(const std::vector<BalancePlayer::Result>& results) {
    double seconds = 0;
    int attempts = 0, secondsAt = 0, attemptsAt = 0;
    for (size_t i = 1; i < results.size(); ++i) {
        const BalancePlayer::Result &before = results[i - 1], &r = results[i];
        if (double step = std::abs(r.seconds - before.seconds); step > seconds) {
            seconds = step;
            secondsAt = r.level;
        }
        if (int step = std::abs(r.attempts - before.attempts); step > attempts) {
            attempts = step;
            attemptsAt = r.level;
        }
    }
    std::printf("largest change from one level to the next: %.0f game s (to level %d), %d attempts", seconds,
                secondsAt, attempts);
    if (attempts > 0)
        std::printf(" (to level %d)", attemptsAt);
    std::printf("\n");
}
} // namespace

int main(int argc, char** argv) {
    Arguments args;
    if (!Parse(argc, argv, args)) {
        std::fprintf(stderr, "usage: balance_run [--seed N] [--first N] [--last N] [--minutes-per-day N] "
                             "[--attempts N] [--deaths] [--ledger] [--waves]\n");
        return 2;
    }
    // The calendar (daily gifts, quests, the shop's refresh) runs in one zone wherever the run is made.
    testsupport::ScopedTimeZone zone("UTC0");
    engine::Log::SetQuiet(true);
    BalancePlayer player(args.options);
    if (!player.Start()) {
        std::fprintf(stderr, "the game did not reach its first level\n");
        return 1;
    }
    std::printf("seed %u, %d minutes of play a day\n", args.options.seed, args.options.minutesPerDay);
    std::printf(
        "level  res  att  game_s  st stars  power    rec ratio     gold cryst piece rev  day  ship lv/ev\n");
    std::vector<BalancePlayer::Result> results;
    // A first level is always played: a new player starts in it.
    for (int level = 1; level <= args.last; ++level) {
        BalancePlayer::Result r = player.Play(level);
        if (level >= args.first)
            PrintRow(r, args.waves);
        results.push_back(r);
        if (!r.won)
            break;
    }
    int won = 0, overAttempts = 0, outOfTime = 0, underPowered = 0;
    for (const auto& r : results) {
        won += r.won;
        overAttempts += r.attempts > 3;
        outOfTime += r.won && (r.seconds < 60 || r.seconds > 240);
        underPowered += r.power < 0.8f * r.recommended;
    }
    std::printf("won %d of %zu; over 3 attempts %d; outside 60-240 s %d; power under 0.8 of the "
                "recommendation %d\n",
                won, results.size(), overAttempts, outOfTime, underPowered);
    PrintSteps(results);
    return won == args.last ? 0 : 1;
}
