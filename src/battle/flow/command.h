#pragma once
// A step of the battle's command queue: it runs, it says when it is done (inside Execute or later
// from a view callback) and it can say what it is.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/context/battle_context.h"

namespace qm {

// Callbacks in registration order; removable by the id that add returns. Every command of a
// battle gets its lists' one or two callbacks added and removed again: up to two are kept in
// place, without an allocation. Raising copies no callback: each is taken out of its entry while
// it runs (only its pointers change hands), so a callback may remove itself or others (a raise
// still reaches every callback held when it began), add more (heard from the next raise on) or
// destroy the list, which ends the raise. A callback is not raised again from inside its own call.
// A plain function with a context pointer (the command queue's listeners on every command) is held
// and raised as it is; a std::function is held in a box of its own, so an entry is a few plain
// words that lists move, clear and drop without running any constructor.
template <class... A>
class CallbackList {
  public:
    using Fn = std::function<void(A...)>;
    using Plain = void (*)(void*, A...);
    CallbackList() = default;
    // A copy takes the live callbacks, never a raise in progress.
    CallbackList(const CallbackList& other) { *this = other; }
    CallbackList& operator=(const CallbackList& other) {
        if (this == &other)
            return *this;
        clear();
        for (std::size_t i = 0; i < other.heldCount(); ++i) {
            const Entry& e = other.entries()[i];
            if (e.removedIn == 0 && e.held()) {
                Entry& copy = push();
                copy.id = e.id;
                copy.plain = e.plain;
                copy.boxed = e.boxed;
                copy.context = e.boxed ? new Fn(*static_cast<const Fn*>(e.context)) : e.context;
            }
        }
        lastId_ = other.lastId_;
        return *this;
    }
    ~CallbackList() {
        for (Raise* r = raising_; r != nullptr; r = r->outer)
            r->gone = true;
        Entry* held = entries();
        for (std::size_t i = 0; i < heldCount(); ++i)
            release(held[i]);
    }

    std::uint64_t add(Fn fn) {
        if (!fn)
            return add(static_cast<Plain>(nullptr), nullptr);
        auto box = std::make_unique<Fn>(std::move(fn));
        Entry& entry = push();
        entry.plain = &callBoxed;
        entry.context = box.release();
        entry.boxed = true;
        return added(entry);
    }
    std::uint64_t add(Plain fn, void* context) {
        Entry& entry = push();
        entry.plain = fn;
        entry.context = context;
        return added(entry);
    }
    void remove(std::uint64_t id) {
        if (raising_ == nullptr) {
            // Ids are never given twice: the first match is the only one. The last added is the
            // one most often removed (a listener for one run of its owner).
            const std::size_t n = heldCount();
            if (n != 0 && entries()[n - 1].id == id) {
                popBack();
                return;
            }
            Entry* held = entries();
            for (std::size_t i = 0; i < heldCount(); ++i)
                if (held[i].id == id) {
                    eraseAt(i);
                    return;
                }
            return;
        }
        // The entries keep their places until the outermost raise ends.
        for (std::size_t i = 0; i < heldCount(); ++i) {
            Entry& e = entries()[i];
            if (e.id == id && e.removedIn == 0) {
                e.removedIn = raises_;
                --live_;
                removedWhileRaising_ = true;
            }
        }
    }
    bool empty() const { return size() == 0; }
    std::size_t size() const {
        return raising_ != nullptr ? static_cast<std::size_t>(live_) : heldCount();
    }
    void raise(A... args) const {
        if (heldCount() == 0)
            return;
        auto& self = const_cast<CallbackList&>(*this);
        Raise frame(self);
        const std::size_t count = self.heldCount();
        for (std::size_t i = 0; i < count; ++i) {
            Entry& entry = self.entries()[i];
            // Removed before this raise began, or running in an outer one.
            if (!entry.held() || (entry.removedIn != 0 && entry.removedIn < frame.number))
                continue;
            const std::uint64_t id = entry.id;
            const Plain plain = std::exchange(entry.plain, nullptr);
            if (!entry.boxed) {
                plain(entry.context, args...);
                if (frame.gone)
                    return;
                Entry& back = self.entries()[i];
                if (back.id == id && back.removedIn == 0)
                    back.plain = plain;
                continue;
            }
            // The box is the running callback's own while it runs: a removal or the list's end
            // meanwhile cannot free it under the call.
            std::unique_ptr<Fn> box(static_cast<Fn*>(std::exchange(entry.context, nullptr)));
            (*box)(args...);
            if (frame.gone)
                return;
            // Adds may have moved the entries into the vector, in the same order.
            Entry& back = self.entries()[i];
            if (back.id == id && back.removedIn == 0) {
                back.plain = plain;
                back.context = box.release();
            }
        }
    }

  private:
    // Plain words only: no constructor runs when entries move or are cleared.
    struct Entry {
        std::uint64_t id = 0;
        Plain plain = nullptr;  // none while the callback runs
        void* context = nullptr;
        std::uint64_t removedIn = 0;  // the number of the last raise begun when it was removed
        bool boxed = false;           // context is a Fn the entry owns
        bool held() const { return plain != nullptr; }
    };
    static void callBoxed(void* fn, A... args) { (*static_cast<Fn*>(fn))(args...); }
    static void release(Entry& e) {
        if (e.boxed)
            delete static_cast<Fn*>(e.context);
        e = Entry{};
    }
    // One raise in progress, innermost first; a list destroyed meanwhile marks them all gone.
    struct Raise {
        explicit Raise(CallbackList& raised)
            : list(raised), outer(raised.raising_), number(++raised.raises_) {
            if (outer == nullptr)
                list.live_ = static_cast<std::ptrdiff_t>(list.heldCount());
            list.raising_ = this;
        }
        ~Raise() {
            if (gone)
                return;
            list.raising_ = outer;
            if (outer == nullptr && list.removedWhileRaising_) {
                list.removedWhileRaising_ = false;
                // Most often the one entry removed is the last, the only one of its list.
                const std::size_t n = list.heldCount();
                if (n == 1 && list.entries()[0].removedIn != 0)
                    list.popBack();
                else
                    list.erase([](const Entry& e) { return e.removedIn != 0; });
            }
        }
        Raise(const Raise&) = delete;
        Raise& operator=(const Raise&) = delete;
        CallbackList& list;
        Raise* outer;
        std::uint64_t number;
        bool gone = false;
    };
    static constexpr std::size_t IN_PLACE = 2;

    std::uint64_t added(Entry& entry) {
        entry.id = ++lastId_;
        if (raising_ != nullptr)
            ++live_;
        return lastId_;
    }
    std::size_t heldCount() const { return spilled_ ? spill_.size() : count_; }
    Entry* entries() { return spilled_ ? spill_.data() : inPlace_.data(); }
    const Entry* entries() const { return spilled_ ? spill_.data() : inPlace_.data(); }
    // A new, empty entry at the end.
    Entry& push() {
        if (!spilled_ && count_ == IN_PLACE) {
            // The entries move in order, so a raise in progress keeps its place.
            spill_.reserve(2 * IN_PLACE);
            spill_.insert(spill_.end(), inPlace_.begin(), inPlace_.begin() + count_);
            inPlace_ = {};
            count_ = 0;
            spilled_ = true;
        }
        if (spilled_)
            return spill_.emplace_back();
        return inPlace_[count_++];
    }
    void popBack() {
        if (spilled_) {
            release(spill_.back());
            spill_.pop_back();
            return;
        }
        release(inPlace_[--count_]);
    }
    void eraseAt(std::size_t index) {
        release(entries()[index]);
        if (spilled_) {
            spill_.erase(spill_.begin() + static_cast<std::ptrdiff_t>(index));
            return;
        }
        for (std::size_t i = index + 1; i < count_; ++i)
            inPlace_[i - 1] = inPlace_[i];
        inPlace_[--count_] = Entry{};
    }
    template <class Pred>
    void erase(Pred gone) {
        Entry* held = entries();
        std::size_t kept = 0;
        for (std::size_t i = 0; i < heldCount(); ++i) {
            if (gone(held[i])) {
                release(held[i]);
                continue;
            }
            if (kept != i) {
                held[kept] = held[i];
                held[i] = Entry{};
            }
            ++kept;
        }
        if (spilled_)
            spill_.resize(kept);
        else
            count_ = static_cast<std::uint8_t>(kept);
    }
    void clear() {
        erase([](const Entry&) { return true; });
    }

    std::array<Entry, IN_PLACE> inPlace_{};
    std::vector<Entry> spill_;
    std::uint64_t lastId_ = 0;
    std::uint64_t raises_ = 0;
    // Live entries while a raise runs (removed ones keep their places until it ends).
    std::ptrdiff_t live_ = 0;
    Raise* raising_ = nullptr;
    std::uint8_t count_ = 0;
    // Once more than IN_PLACE were held, all entries stay in spill_.
    bool spilled_ = false;
    bool removedWhileRaising_ = false;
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
