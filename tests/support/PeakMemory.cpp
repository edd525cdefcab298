/*
 * Resets and reads the kernel's peak resident size for this process through two files under
 * /proc/self.
 */
#include "support/PeakMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace testsupport {

bool PeakMemory::Reset() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // Flushed so that a refused write shows in the stream's state tested next.
    clear.flush();
    return static_cast<bool>(clear);
}

// The figure is in kB: 2048 gives 2.0. Without such a line the result is 0.
double PeakMemory::PeakMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) {
            std::istringstream fields(line.substr(6));
            double kib = 0;
            fields >> kib;
            return kib / 1024;
        }
    return 0;
}

} // namespace testsupport
