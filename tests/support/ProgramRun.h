#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace testsupport {

// A built program (the game, build/<preset>/starlane, unless another is named) started as a child
// with its own arguments and environment; what it prints goes to a file for the test to read.
class ProgramRun {
public:
    using Environment = std::map<std::string, std::optional<std::string>>;
    // env: variables to set over the test's own environment; a value of nullopt removes the variable.
    ProgramRun(const std::vector<std::string>& arguments, const Environment& env = {});
    // fileSizeLimit: the largest file the child may write, in bytes (as `ulimit -f` sets it).
    ProgramRun(const std::filesystem::path& program, const std::vector<std::string>& arguments,
               const Environment& env = {}, std::optional<uint64_t> fileSizeLimit = std::nullopt);
    static std::filesystem::path Game();
    static std::filesystem::path Server();
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    void Signal(int signal) const;
    // The exit status, or 128 + the signal that ended it; -1 when it was still running after
    // maxSeconds (it is then killed).
    int Wait(double maxSeconds = 120);
    // Everything it wrote to stdout and stderr.
    std::string Output() const;

private:
    std::filesystem::path output_;
    pid_t pid_ = -1;
};

} // namespace testsupport
