/*
 * Checks that an address is http or https, then either records it or starts xdg-open on it as a
 * separate process. Refused addresses are not recorded. Outside recording, true means that the
 * opener was started, not that a page appeared.
 */
#include "engine/io/Browser.h"

#include "engine/io/Log.h"

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace engine {

namespace {
bool recording = false;
std::vector<std::string> recorded;

bool IsWebAddress(const std::string& url) {
    return url.starts_with("https://") || url.starts_with("http://");
}
} // namespace

bool Browser::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("not a web address, not opened: {}", url);
        return false;
    }
    if (recording) {
        recorded.push_back(url);
        return true;
    }
    std::string opener = "xdg-open";
    // The argument array takes mutable pointers, hence the copies.
    std::string address = url;
    char* argv[] = {opener.data(), address.data(), nullptr};
    // Openers of earlier calls that have finished are reaped; the frame never waits for one.
    while (waitpid(-1, nullptr, WNOHANG) > 0) {
    }
    pid_t pid = 0;
    // The error number comes back as the result, not through errno.
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0) {
        Log::Warning("could not start {} for {}", opener, url);
        return false;
    }
    return true;
}

void Browser::SetRecording(bool on) {
    recording = on;
    // Cleared on either switch, so a recording starts empty.
    recorded.clear();
}

const std::vector<std::string>& Browser::opened() {
    return recorded;
}

} // namespace engine
