#pragma once

#include <string>
#include <vector>

namespace engine {

// Opens web addresses in the desktop's browser. Only http and https addresses are opened, and the
// address is handed to the opener as one argument, never through a shell, so a stored address cannot
// run a command. Under a test host the addresses are only recorded.
class Browser {
public:
    // False when the address was refused or the opener could not be started.
    static bool OpenURL(const std::string& url);

    // Recording instead of opening (set by the test host).
    static void SetRecording(bool recording);
    static const std::vector<std::string>& opened();
};

} // namespace engine
