#pragma once
// A list of listeners that a widget calls (a button's onClick, a toggle's onValueChanged).
// An exception escaping a listener is logged and the others still run; listeners added while
// it runs wait for the next call, listeners removed while it runs are skipped.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace qm::engine {

namespace detail {
void logListenerFault(const char* what);
}

template <class... Args>
class UiEvent {
  public:
    using Listener = std::function<void(Args...)>;

    // Returns an id for removeListener.
    int addListener(Listener listener) {
        listeners_.push_back({nextId_, std::move(listener)});
        return nextId_++;
    }
    void removeListener(int id) {
        for (auto& l : listeners_)
            if (l.id == id)
                l.fn = nullptr;
        compact();
    }
    void removeAllListeners() {
        for (auto& l : listeners_)
            l.fn = nullptr;
        compact();
    }
    std::size_t listenerCount() const {
        std::size_t n = 0;
        for (const auto& l : listeners_)
            n += l.fn ? 1 : 0;
        return n;
    }

    void invoke(Args... args) {
        ++depth_;
        const std::size_t n = listeners_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!listeners_[i].fn)
                continue;
            try {
                listeners_[i].fn(args...);
            } catch (const std::exception& e) {
                detail::logListenerFault(e.what());
            } catch (...) {
                detail::logListenerFault("unknown exception");
            }
        }
        --depth_;
        compact();
    }

  private:
    struct Entry {
        int id;
        Listener fn;
    };
    void compact() {
        if (depth_ == 0)
            std::erase_if(listeners_, [](const Entry& e) { return !e.fn; });
    }
    std::vector<Entry> listeners_;
    int nextId_ = 1;
    int depth_ = 0;
};

}  // namespace qm::engine
