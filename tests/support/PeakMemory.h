#pragma once

namespace testsupport {

// The most memory the process has held resident, as the kernel counts it, and a way to start
// counting afresh: a test bounds what one piece of work made the process hold, whatever it freed
// again before the check.
class PeakMemory {
public:
    // Starts the peak over from what is resident now; false where the kernel does not allow it.
    static bool Reset();
    static double PeakMiB();
};

} // namespace testsupport
