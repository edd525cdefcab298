#pragma once

#include <functional>
#include <vector>

namespace engine {

// The listeners of a control's event, called in the order they were added. A listener may add or
// remove listeners while it runs; the change applies from the next call on.
template <typename... Args> class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    size_t listenerCount() const { return listeners_.size(); }

    void Invoke(Args... args) const {
        auto calls = listeners_;
        for (auto& call : calls)
            call(args...);
    }

private:
    std::vector<Listener> listeners_;
};

} // namespace engine
