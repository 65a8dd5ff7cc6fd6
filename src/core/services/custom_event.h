#pragma once
// An event list with fixed parameters: every listener gets the same mParameters when the event
// is invoked. Developer test components hold one.
#include <any>
#include <functional>
#include <utility>
#include <vector>

namespace qm {

class CustomEvent {
  public:
    using Listener = std::function<void(const std::vector<std::any>&)>;

    std::vector<std::any> mParameters;

    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Calls the listeners in the order they were added; one added meanwhile waits for the next
    // invoke.
    void invoke() const {
        const std::vector<Listener> snapshot = listeners_;
        for (const auto& listener : snapshot)
            if (listener)
                listener(mParameters);
    }

  private:
    std::vector<Listener> listeners_;
};

}  // namespace qm
