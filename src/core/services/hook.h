#pragma once
// A member of a hook table: the std::function a lower layer calls upward, knowing whether its
// owner installed it. A table's defaults are assigned inside a `HookDefaults` scope and count as
// defaults; any assignment after (an owner's install at start-up, a test's stand-in) counts as
// installed, and a copy keeps what it copies. A default that may stay in the client carries the
// reason beside it (`keep`), which `quillmoor --hooks` prints; one without a reason is a fault.
//
// Tables list their members once (`members(HookVisitor&)`, in their own .cpp) and register that
// listing with `HookTables`, so that one report covers every table. Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace qm {

class HookState {
  public:
    bool installed() const { return installed_; }
    // Why the default may stay (nullptr: it may not).
    const char* reason() const { return reason_; }
    // Inside the defaults: the reason this default may stay in the client.
    void keep(const char* why) { reason_ = why; }

  protected:
    void assigned();
    bool installed_ = false;
    const char* reason_ = nullptr;
};

template <class Sig>
class Hook : public HookState, public std::function<Sig> {
    using Function = std::function<Sig>;

  public:
    Hook() = default;
    Hook(const Hook&) = default;
    Hook(Hook&&) noexcept = default;
    Hook& operator=(const Hook&) = default;
    Hook& operator=(Hook&&) noexcept = default;
    ~Hook() = default;

    template <class F>
        requires(!std::is_same_v<std::remove_cvref_t<F>, Hook> && std::is_assignable_v<Function&, F>)
    Hook& operator=(F&& f) {
        Function::operator=(std::forward<F>(f));
        assigned();
        return *this;
    }
};

// While one lives, hook assignments are defaults (nesting allowed).
class HookDefaults {
  public:
    HookDefaults();
    ~HookDefaults();
    HookDefaults(const HookDefaults&) = delete;
    HookDefaults& operator=(const HookDefaults&) = delete;
    static bool active();
};

class HookVisitor {
  public:
    virtual ~HookVisitor() = default;
    virtual void member(std::string_view name, const HookState& hook) = 0;
};

// Every table that registered: its name and its listing of the current table's members.
class HookTables {
  public:
    struct Table {
        std::string name;
        std::function<void(HookVisitor&)> members;
        // Bytes of hooks the table holds, to tell a member left out of its listing.
        std::size_t size = 0;
    };
    static bool add(std::string name, std::function<void(HookVisitor&)> members,
                    std::size_t size);
    static const std::vector<Table>& all();

    struct Line {
        std::string table;
        std::string member;
        bool installed = false;
        const char* reason = nullptr;
    };
    // Every member of every table, tables by name, members in listing order; a table whose
    // listing misses members gets a line with member "?" and no reason.
    static std::vector<Line> report();
};

// The reason of a default that already does the operation in the client (it reaches the real
// manager or view whenever one exists, and records only without one).
inline constexpr const char* kDefaultIsReal = "its default does the operation itself";

// The size one hook takes in a table; every Hook<Sig> has the same.
inline constexpr std::size_t kHookSize = sizeof(Hook<void()>);

}  // namespace qm
