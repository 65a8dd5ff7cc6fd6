#pragma once
// A step of the battle's command queue: it runs, it says when it is done (inside Execute or later
// from a view callback) and it can say what it is.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/context/battle_context.h"

namespace qm {

// Callbacks in registration order; removable by the id that add returns. Nearly every list holds
// one callback at a time (the command queue's listeners on every command, the playback's on every
// action): the first is held apart from the others, without an allocation, and raised alone
// without walking any other. Raising copies no callback: each is taken out of its entry while it
// runs (only its pointers change hands), so a callback may remove itself or others (a raise still
// reaches every callback held when it began), add more (heard from the next raise on) or destroy
// the list, which ends the raise. A callback is not raised again from inside its own call.
// A plain function with a context pointer is held and raised as it is; a std::function is held in
// a box of its own, so an entry is a few plain words that lists move, clear and drop without
// running any constructor.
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
        if (other.first_.id != 0)
            copyLive(other.first_, first_);
        for (const Entry& e : other.rest_) {
            Entry copy;
            if (copyLive(e, copy))
                rest_.push_back(copy);
        }
        lastId_ = other.lastId_;
        return *this;
    }
    ~CallbackList() {
        for (Raise* r = raising_; r != nullptr; r = r->outer)
            r->gone = true;
        release(first_);
        for (Entry& e : rest_)
            release(e);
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
    // The usual paths (the first free, taken and given back outside a raise) are small enough to
    // be inlined where lists are used; the others are calls.
    std::uint64_t add(Plain fn, void* context) {
        Entry& entry = first_.id == 0 ? first_ : pushRest();
        entry.plain = fn;
        entry.context = context;
        return added(entry);
    }
    void remove(std::uint64_t id) {
        if (id != 0 && id == first_.id && !first_.boxed && firstGoesAtOnce()) {
            if (raising_ != nullptr)
                --live_;
            first_ = Entry{};
            return;
        }
        removeOther(id);
    }
    bool empty() const { return size() == 0; }
    std::size_t size() const {
        return raising_ != nullptr ? static_cast<std::size_t>(live_) : heldCount();
    }
    void raise(A... args) const {
        auto& self = const_cast<CallbackList&>(*this);
        if (!rest_.empty()) {
            self.raiseAll(args...);
            return;
        }
        // Only the first: none, running in an outer raise, or removed before this raise began.
        if (!first_.held() || first_.removedIn != 0)
            return;
        self.raiseFirst(args...);
    }

  private:
    // Plain words only: no constructor runs when entries move or are cleared.
    struct Entry {
        std::uint64_t id = 0;   // none when 0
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
    static bool copyLive(const Entry& from, Entry& to) {
        if (from.removedIn != 0 || !from.held())
            return false;
        to.id = from.id;
        to.plain = from.plain;
        to.boxed = from.boxed;
        to.context = from.boxed ? new Fn(*static_cast<const Fn*>(from.context)) : from.context;
        return true;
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
            if (outer == nullptr && list.removedWhileRaising_)
                list.sweep();
        }
        Raise(const Raise&) = delete;
        Raise& operator=(const Raise&) = delete;
        CallbackList& list;
        Raise* outer;
        std::uint64_t number;
        bool gone = false;
    };

    // Runs the callback of the entry that `at` finds (again after the call: adds may move the
    // entries); false when the list went meanwhile.
    template <class At>
    bool run(Raise& frame, At at, A... args) {
        Entry& entry = at();
        const std::uint64_t id = entry.id;
        const Plain plain = std::exchange(entry.plain, nullptr);
        if (!entry.boxed) {
            plain(entry.context, args...);
            if (frame.gone)
                return false;
            Entry& back = at();
            if (back.id == id && back.removedIn == 0)
                back.plain = plain;
            return true;
        }
        // The box is the running callback's own while it runs: a removal or the list's end
        // meanwhile cannot free it under the call.
        std::unique_ptr<Fn> box(static_cast<Fn*>(std::exchange(entry.context, nullptr)));
        (*box)(args...);
        if (frame.gone)
            return false;
        Entry& back = at();
        if (back.id == id && back.removedIn == 0) {
            back.plain = plain;
            back.context = box.release();
        }
        return true;
    }
    // Whether a raise numbered `number` calls the entry: held, and not removed before it began.
    static bool callable(const Entry& e, std::uint64_t number) {
        return e.held() && (e.removedIn == 0 || e.removedIn >= number);
    }
    [[gnu::noinline]] void raiseFirst(A... args) {
        Raise frame(*this);
        const auto first = [this]() -> Entry& { return first_; };
        run(frame, first, args...);
    }
    [[gnu::noinline]] void raiseAll(A... args) {
        Raise frame(*this);
        const std::size_t count = rest_.size();
        // The first is heard at its place in the order of the adds, if held when this began.
        std::uint64_t firstId = callable(first_, frame.number) ? first_.id : 0;
        const auto first = [this]() -> Entry& { return first_; };
        for (std::size_t i = 0; i < count; ++i) {
            if (firstId != 0 && rest_[i].id > firstId) {
                if (first_.id == firstId && first_.held() && !run(frame, first, args...))
                    return;
                firstId = 0;
            }
            if (!callable(rest_[i], frame.number))
                continue;
            const auto other = [this, i]() -> Entry& { return rest_[i]; };
            if (!run(frame, other, args...))
                return;
        }
        if (firstId != 0 && first_.id == firstId && first_.held())
            run(frame, first, args...);
    }
    // The first can go at once outside a raise, and from inside its own call when that raise is
    // the only one: no raise in progress would still call it.
    bool firstGoesAtOnce() const {
        return raising_ == nullptr || (!first_.held() && raising_->outer == nullptr);
    }
    void markRemoved(Entry& e) {
        if (e.removedIn != 0)
            return;
        e.removedIn = raises_;
        --live_;
        removedWhileRaising_ = true;
    }
    [[gnu::noinline]] void removeOther(std::uint64_t id) {
        if (id == 0)
            return;
        if (id == first_.id) {
            if (!firstGoesAtOnce()) {
                markRemoved(first_);
                return;
            }
            if (raising_ != nullptr)
                --live_;
            release(first_);
            return;
        }
        // Ids are never given twice: the first match is the only one. The last added is the one
        // most often removed (a listener for one run of its owner).
        for (std::size_t i = rest_.size(); i-- > 0;) {
            if (rest_[i].id != id)
                continue;
            if (raising_ != nullptr) {
                markRemoved(rest_[i]);  // the entries keep their places until the raise ends
                return;
            }
            release(rest_[i]);
            rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
    // The end of the outermost raise drops what was removed while it ran.
    [[gnu::noinline]] void sweep() {
        removedWhileRaising_ = false;
        if (first_.removedIn != 0)
            release(first_);
        std::size_t kept = 0;
        for (std::size_t i = 0; i < rest_.size(); ++i) {
            if (rest_[i].removedIn != 0) {
                release(rest_[i]);
                continue;
            }
            if (kept != i) {
                rest_[kept] = rest_[i];
                rest_[i] = Entry{};
            }
            ++kept;
        }
        rest_.resize(kept);
    }
    void clear() {
        release(first_);
        for (Entry& e : rest_)
            release(e);
        rest_.clear();
    }

    std::uint64_t added(Entry& entry) {
        entry.id = ++lastId_;
        if (raising_ != nullptr)
            ++live_;
        return lastId_;
    }
    std::size_t heldCount() const { return rest_.size() + (first_.id != 0 ? 1 : 0); }
    // A new, empty entry: the first when that is free, else at the end of the others.
    Entry& push() { return first_.id == 0 ? first_ : pushRest(); }
    [[gnu::noinline]] Entry& pushRest() { return rest_.emplace_back(); }

    Entry first_;
    // The others in the order of their adds; their ids grow along it, and the first's id tells
    // its place among them.
    std::vector<Entry> rest_;
    std::uint64_t lastId_ = 0;
    std::uint64_t raises_ = 0;
    // Live entries while a raise runs (removed ones keep their places until it ends).
    std::ptrdiff_t live_ = 0;
    Raise* raising_ = nullptr;
    bool removedWhileRaising_ = false;
};

class Command;

// One of a command's end events. Its list is made on the first add: most commands are heard by
// nobody but the queue running them, which is linked to the command apart (Command::Runner).
class CommandEvent {
  public:
    using List = CallbackList<Command*>;
    CommandEvent(const CommandEvent&) = delete;
    CommandEvent& operator=(const CommandEvent&) = delete;

    std::uint64_t add(List::Fn fn);
    std::uint64_t add(List::Plain fn, void* context);
    void remove(std::uint64_t id) {
        if (list_)
            list_->remove(id);
    }
    bool empty() const { return !list_ || list_->empty(); }
    std::size_t size() const { return list_ ? list_->size() : 0; }

  private:
    friend class Command;
    explicit CommandEvent(Command& owner) : owner_(&owner) {}
    List& list();

    Command* owner_;
    std::unique_ptr<List> list_;
};

class Command {
  public:
    Command() = default;
    virtual ~Command();
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

    CommandEvent OnCommandCancelled{*this};
    CommandEvent OnCommandFailed{*this};
    CommandEvent OnCommandCompleted{*this};

    // The queue running the command hears its end exactly as if it had added `ended` to the
    // cancelled and completed events and `failed` to the failed one when it attached: after the
    // listeners added before, before those added later, not again from inside its own call, not
    // after it detached. While the events have no other listener it is called straight; the
    // first add to any of them enters it into all three lists at its place. The runner adds no
    // listener to the command from inside its own call.
    struct Runner {
        CommandEvent::List::Plain ended = nullptr;
        CommandEvent::List::Plain failed = nullptr;
        void* queue = nullptr;
    };
    // Inline: the queue attaches and detaches a runner around every command it runs.
    void attachRunner(const Runner& runner) {
        runner_ = runner;
        runnerRunning_ = 0;
        runnerListed_ = false;
        if (OnCommandCancelled.list_ || OnCommandFailed.list_ || OnCommandCompleted.list_)
            listRunnerIfHeard();
    }
    void detachRunner() {
        if (runnerListed_)
            unlistRunner();
        runner_ = Runner{};
        runnerListed_ = false;
        runnerRunning_ = 0;
    }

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

  private:
    friend class CommandEvent;
    enum Event : unsigned { Cancelled, Failed, Completed };
    void raise(CommandEvent& event, Event which);
    void raiseRunner(Event which);
    void listRunner();
    void listRunnerIfHeard();
    void unlistRunner();

    // A call of the runner in progress, innermost first; the command's end marks them all gone.
    struct RunnerCall;
    Runner runner_;
    std::uint64_t runnerIds_[3] = {};  // its entries in the lists, once listed
    RunnerCall* runnerCalls_ = nullptr;
    unsigned runnerRunning_ = 0;  // a bit per event whose runner call is in progress
    bool runnerListed_ = false;
};

}  // namespace qm
