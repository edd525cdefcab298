#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

// The real program started headless for one frame and left, again and again on one data folder:
// the start-up to the end of the first frame and the exit after it, in wall and CPU time. The program
// reports the end of its first frame itself (STARLANE_REPORT_FIRST_FRAME). Pin the benchmark to one
// core (taskset) on a shared machine; with STARLANE_BASELINE_PROGRAM naming another build of the
// program, each round runs that one too, so that the two are compared in the same conditions.
namespace {
constexpr int kRounds = 40;
constexpr const char* kFirstFrameLine = "first frame done: ";

struct Timing {
    double startWallMs = 0, startCpuMs = 0, exitWallMs = 0, exitCpuMs = 0;
};

long long MonotonicNs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

double Milliseconds(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    return text;
}

// One run of the program; nothing when it failed or did not report its first frame.
std::optional<Timing> RunOnce(const std::string& program, const std::filesystem::path& dataDir) {
    std::string folder = dataDir.string();
    std::vector<const char*> argv{program.c_str(), "--headless",   "--frames", "1",
                                  "--data-dir",    folder.c_str(), nullptr};
    int errors[2];
    if (pipe(errors) != 0)
        return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, errors[0]);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    long long started = MonotonicNs();
    pid_t child = 0;
    int spawned =
        posix_spawn(&child, program.c_str(), &actions, nullptr, const_cast<char**>(argv.data()), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(errors[1]);
    std::string output = spawned == 0 ? ReadAll(errors[0]) : "";
    close(errors[0]);
    if (spawned != 0)
        return std::nullopt;
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    long long ended = MonotonicNs();
    size_t at = output.find(kFirstFrameLine);
    long long frameEnd = 0, frameCpu = 0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || at == std::string::npos ||
        std::sscanf(output.c_str() + at, "first frame done: %lld %lld", &frameEnd, &frameCpu) != 2)
        return std::nullopt;
    Timing t;
    t.startWallMs = static_cast<double>(frameEnd - started) / 1e6;
    t.startCpuMs = static_cast<double>(frameCpu) / 1e6;
    t.exitWallMs = static_cast<double>(ended - frameEnd) / 1e6;
    t.exitCpuMs = Milliseconds(usage.ru_utime) + Milliseconds(usage.ru_stime) - t.startCpuMs;
    return t;
}

double Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

void Report(benchmark::State& state, const std::string& prefix, const std::vector<Timing>& runs) {
    auto median = [&](double Timing::*field) {
        std::vector<double> values;
        for (const Timing& t : runs)
            values.push_back(t.*field);
        return Median(values);
    };
    state.counters[prefix + "start_wall_ms"] = median(&Timing::startWallMs);
    state.counters[prefix + "start_cpu_ms"] = median(&Timing::startCpuMs);
    state.counters[prefix + "exit_wall_ms"] = median(&Timing::exitWallMs);
    state.counters[prefix + "exit_cpu_ms"] = median(&Timing::exitCpuMs);
}

void BM_StartUpAndExit(benchmark::State& state) {
    setenv("STARLANE_REPORT_FIRST_FRAME", "1", 1);
    const char* baselineProgram = std::getenv("STARLANE_BASELINE_PROGRAM");
    std::vector<std::string> programs{STARLANE_PROGRAM};
    if (baselineProgram && *baselineProgram)
        programs.emplace_back(baselineProgram);
    std::vector<std::vector<Timing>> runs(programs.size());
    std::vector<std::filesystem::path> folders;
    for (size_t i = 0; i < programs.size(); ++i) {
        char pattern[] = "/tmp/starlane-startup-XXXXXX";
        folders.emplace_back(mkdtemp(pattern));
        // The first start makes the player's data; the timed ones start from a saved game.
        RunOnce(programs[i], folders[i]);
    }
    for (auto _ : state)
        for (size_t i = 0; i < programs.size(); ++i)
            if (std::optional<Timing> t = RunOnce(programs[i], folders[i]))
                runs[i].push_back(*t);
            else
                state.SkipWithError(("the program failed: " + programs[i]).c_str());
    for (const auto& folder : folders)
        std::filesystem::remove_all(folder);
    Report(state, "", runs[0]);
    if (programs.size() > 1)
        Report(state, "baseline_", runs[1]);
}
BENCHMARK(BM_StartUpAndExit)->Iterations(kRounds)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
