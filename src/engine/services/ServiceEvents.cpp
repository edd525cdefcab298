/*
 * Queues callbacks with a due time and runs them from a hook at the frame's input phase. Post
 * stamps each with a rising serial; Deliver runs the due ones by time, then by serial.
 */
#include "engine/services/ServiceEvents.h"

#include "engine/loop/Application.h"
#include "engine/loop/Time.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

namespace {
struct Pending {
    double due;
    uint64_t serial;
    std::function<void()> event;
};

struct Queue {
    std::vector<Pending> pending;
    uint64_t nextSerial = 0;
    bool hooked = false;
};

Queue& Q() {
    static Queue queue;
    return queue;
}
} // namespace

void ServiceEvents::Post(std::function<void()> event, double realSeconds) {
    Queue& q = Q();
    if (!q.hooked) {
        q.hooked = true;
        Application::AddHook(FramePhase::Input, [] { Deliver(); });
    }
    // A negative delay counts as 0.
    q.pending.push_back(
        {Time::realtimeAsDouble() + std::max(0.0, realSeconds), q.nextSerial++, std::move(event)});
}

void ServiceEvents::Deliver() {
    Queue& q = Q();
    // An answer posted by another answer waits for the next frame.
    uint64_t postedBefore = q.nextSerial;
    double now = Time::realtimeAsDouble();
    // The search restarts after each event, because an event may post or clear and so invalidate
    // iterators. Of two due at 1.0 with serials 4 and 7, 4 runs first.
    for (;;) {
        auto next = q.pending.end();
        for (auto it = q.pending.begin(); it != q.pending.end(); ++it)
            if (it->serial < postedBefore && it->due <= now + 1e-9 &&
                (next == q.pending.end() || it->due < next->due ||
                 (it->due == next->due && it->serial < next->serial)))
                next = it;
        if (next == q.pending.end())
            return;
        // Taken out of the queue before it runs, so the callback may change the queue.
        std::function<void()> event = std::move(next->event);
        q.pending.erase(next);
        event();
    }
}

size_t ServiceEvents::PendingCount() {
    return Q().pending.size();
}

void ServiceEvents::Clear() {
    // The hook flag and the serial stay, so a later Post does not hook twice.
    Q().pending.clear();
}

} // namespace engine
