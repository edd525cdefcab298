/*
 * Starts a child with posix_spawn, sends its output to a temporary file and follows it by process
 * id. The id stays positive while the child is unreaped; once Wait has collected the child it
 * becomes -1, so neither Signal nor the destructor can reach a later process given the same
 * number. The output file lasts until the destructor, so it can be read after the child has ended.
 */
#include "support/ProgramRun.h"

#include "engine/io/Files.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testsupport {

std::filesystem::path ProgramRun::Game() {
    return STARLANE_PROGRAM;
}
std::filesystem::path ProgramRun::Server() {
    return STARLANE_SERVER_PROGRAM;
}

ProgramRun::ProgramRun(const std::vector<std::string>& arguments, const Environment& env)
    : ProgramRun(Game(), arguments, env) {}

ProgramRun::ProgramRun(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                       const Environment& env, std::optional<uint64_t> fileSizeLimit) {
    // This process's id and the object's address keep the files of runs alive at the same time
    // apart.
    output_ = std::filesystem::temp_directory_path() / ("starlane-run-" + std::to_string(::getpid()) + "-" +
                                                        std::to_string(reinterpret_cast<uintptr_t>(this)));
    std::vector<std::string> args = {program.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<std::string> vars;
    for (char** e = environ; *e; ++e) {
        std::string var = *e;
        // Every inherited variable named in env is left out, so the child gets no duplicates;
        // those with a value are added back below, and the nullopt ones stay out.
        if (!env.contains(var.substr(0, var.find('='))))
            vars.push_back(var);
    }
    for (const auto& [name, value] : env)
        if (value)
            vars.push_back(name + "=" + *value);
    std::vector<char*> argv, envp;
    // The pointers lead into the strings of args and vars, so both lists must be complete before
    // this and outlive the spawn.
    for (auto& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& v : vars)
        envp.push_back(v.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Duplicated after descriptor 1 is opened, so both streams share one file offset and neither
    // overwrites the other.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    // The child takes the limit with it; this process has it only while the child starts.
    rlimit own{};
    ::getrlimit(RLIMIT_FSIZE, &own);
    if (fileSizeLimit) {
        // Only the soft limit changes; with the hard limit kept, this process can raise its own
        // back afterwards.
        rlimit limited = own;
        limited.rlim_cur = static_cast<rlim_t>(*fileSizeLimit);
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    int failed = posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
    if (fileSizeLimit)
        ::setrlimit(RLIMIT_FSIZE, &own);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        throw std::runtime_error("cannot start " + args[0]);
}

ProgramRun::~ProgramRun() {
    // A child not yet reaped is killed first, so the blocking waitpid ends and leaves no zombie.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    std::error_code ec;
    std::filesystem::remove(output_, ec);
}

void ProgramRun::Signal(int signal) const {
    if (pid_ > 0)
        ::kill(pid_, signal);
}

int ProgramRun::Wait(double maxSeconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    int status = 0;
    while (pid_ > 0) {
        pid_t done = ::waitpid(pid_, &status, WNOHANG);
        if (done == pid_) {
            pid_ = -1;
            // A child ended by SIGKILL (9) gives 137.
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        if (std::chrono::steady_clock::now() > until)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
}

std::string ProgramRun::Output() const {
    return engine::ReadFile(output_).value_or("");
}

} // namespace testsupport
