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
// so a callback may remove itself or others. Every command of a battle gets its lists' one or
// two callbacks added and removed again: up to two are kept in place, without an allocation.
template <class... A>
class CallbackList {
  public:
    using Fn = std::function<void(A...)>;
    std::uint64_t add(Fn fn) {
        if (!spilled_ && count_ == IN_PLACE) {
            spill_.reserve(2 * IN_PLACE);
            for (std::size_t i = 0; i < count_; ++i)
                spill_.push_back(std::move(inPlace_[i]));
            for (std::size_t i = 0; i < count_; ++i)
                inPlace_[i].fn = nullptr;
            count_ = 0;
            spilled_ = true;
        }
        if (spilled_)
            spill_.push_back({++lastId_, std::move(fn)});
        else
            inPlace_[count_++] = {++lastId_, std::move(fn)};
        return lastId_;
    }
    void remove(std::uint64_t id) {
        if (spilled_) {
            std::erase_if(spill_, [id](const Entry& e) { return e.id == id; });
            return;
        }
        std::size_t kept = 0;
        for (std::size_t i = 0; i < count_; ++i)
            if (inPlace_[i].id != id) {
                if (kept != i)
                    inPlace_[kept] = std::move(inPlace_[i]);
                ++kept;
            }
        for (std::size_t i = kept; i < count_; ++i)
            inPlace_[i].fn = nullptr;
        count_ = kept;
    }
    bool empty() const { return size() == 0; }
    std::size_t size() const { return spilled_ ? spill_.size() : count_; }
    void raise(A... args) const {
        const Entry* entries = spilled_ ? spill_.data() : inPlace_.data();
        const std::size_t count = size();
        // Most lists hold one or two callbacks, raised for every command: their copy stays on
        // the stack.
        constexpr std::size_t onStack = 4;
        if (count <= onStack) {
            std::array<Fn, onStack> copy;
            for (std::size_t i = 0; i < count; ++i)
                copy[i] = entries[i].fn;
            for (std::size_t i = 0; i < count; ++i)
                if (copy[i])
                    copy[i](args...);
            return;
        }
        const std::vector<Entry> copy(entries, entries + count);
        for (const auto& e : copy)
            if (e.fn)
                e.fn(args...);
    }

  private:
    struct Entry {
        std::uint64_t id = 0;
        Fn fn;
    };
    static constexpr std::size_t IN_PLACE = 2;
    std::array<Entry, IN_PLACE> inPlace_;
    std::vector<Entry> spill_;
    std::uint64_t lastId_ = 0;
    std::uint8_t count_ = 0;
    // Once more than IN_PLACE were held, all entries stay in spill_.
    bool spilled_ = false;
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
