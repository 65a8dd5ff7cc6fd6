#pragma once
// A step of the battle's command queue: it runs, it says when it is done (inside Execute or later
// from a view callback) and it can say what it is.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/context/battle_context.h"

namespace qm {

// Callbacks in registration order; removable by the id that add returns. Raising works on a copy,
// so a callback may remove itself or others.
template <class... A>
class CallbackList {
  public:
    using Fn = std::function<void(A...)>;
    std::uint64_t add(Fn fn) {
        entries_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void remove(std::uint64_t id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    void raise(A... args) const {
        // Most lists hold one or two callbacks, raised for every command: their copy stays on
        // the stack.
        constexpr std::size_t onStack = 4;
        if (entries_.size() <= onStack) {
            std::array<Fn, onStack> copy;
            const std::size_t count = entries_.size();
            for (std::size_t i = 0; i < count; ++i)
                copy[i] = entries_[i].fn;
            for (std::size_t i = 0; i < count; ++i)
                if (copy[i])
                    copy[i](args...);
            return;
        }
        auto copy = entries_;
        for (const auto& e : copy)
            if (e.fn)
                e.fn(args...);
    }

  private:
    struct Entry {
        std::uint64_t id;
        Fn fn;
    };
    std::vector<Entry> entries_;
    std::uint64_t lastId_ = 0;
};

class Command {
  public:
    virtual ~Command() = default;

    CallbackList<Command*> OnCommandCancelled;
    CallbackList<Command*> OnCommandFailed;
    CallbackList<Command*> OnCommandCompleted;

    // The base only refuses to run a finished command again.
    virtual void Execute();
    virtual void OnFailToExecute() {}
    virtual void Finish();
    virtual void onFinish() {}

    void Cancel(const std::string& reason);
    void Fail(const std::string& reason);
    void ForceFinish() { Finish(); }
    bool IsFinished() const { return finished; }

    // A short description: kind and arguments.
    virtual std::string ToString() const = 0;
    // True for the command that holds the queue while a revealed-card choice is open.
    virtual bool waitsForRevealedCardSelection() const { return false; }

  protected:
    bool finished = false;
};

}  // namespace qm
