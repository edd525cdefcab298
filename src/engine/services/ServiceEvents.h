#pragma once

#include <cstddef>
#include <functional>

namespace engine {

// A phone SDK answers on the main thread some time after it was asked. The desktop stand-ins and the
// test doubles hand their answers here; each is delivered at the start of a later frame once its real-time
// delay has passed, never inside the call that asked, so the caller's own state is settled first.
class ServiceEvents {
public:
    static void Post(std::function<void()> event, double realSeconds = 0);
    // Runs the answers that are due (hooked into the start of every frame on first use).
    static void Deliver();
    static size_t PendingCount();
    // Forgets every pending answer (between tests).
    static void Clear();
};

} // namespace engine
