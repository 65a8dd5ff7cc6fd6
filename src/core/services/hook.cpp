/*
 * Decides whether a hook assignment counts as an install, by counting the HookDefaults scopes
 * alive at that moment, and keeps the registry of hook tables. The report visits each registered
 * table through its own listing function and compares the hooks listed with the bytes the table
 * holds.
 */
#include "core/services/hook.h"

#include <algorithm>

namespace qm {

namespace {
int& defaultsDepth() {
    static int depth = 0;
    return depth;
}

// Tables register from static initialisers in other files, so the vector is built on first use and
// not at namespace scope, where it might not exist yet.
std::vector<HookTables::Table>& tables() {
    static std::vector<HookTables::Table> all;
    return all;
}

class Collect final : public HookVisitor {
  public:
    Collect(const std::string& table, std::vector<HookTables::Line>& lines)
        : table_(table), lines_(lines) {}
    void member(std::string_view name, const HookState& hook) override {
        lines_.push_back({table_, std::string(name), hook.installed(), hook.reason()});
        ++count;
    }
    std::size_t count = 0;

  private:
    const std::string& table_;
    std::vector<HookTables::Line>& lines_;
};
}  // namespace

void HookState::assigned() {
    installed_ = !HookDefaults::active();
    if (installed_)
        reason_ = nullptr;
}

HookDefaults::HookDefaults() {
    ++defaultsDepth();
}

HookDefaults::~HookDefaults() {
    --defaultsDepth();
}

bool HookDefaults::active() {
    return defaultsDepth() > 0;
}

bool HookTables::add(std::string name, std::function<void(HookVisitor&)> members,
                     std::size_t size) {
    tables().push_back({std::move(name), std::move(members), size});
    return true;
}

const std::vector<HookTables::Table>& HookTables::all() {
    return tables();
}

std::vector<HookTables::Line> HookTables::report() {
    // Sorting pointers leaves the registry in registration order.
    std::vector<const Table*> sorted;
    for (const Table& t : tables())
        sorted.push_back(&t);
    std::sort(sorted.begin(), sorted.end(),
              [](const Table* a, const Table* b) { return a->name < b->name; });
    std::vector<Line> lines;
    for (const Table* t : sorted) {
        Collect collect(t->name, lines);
        t->members(collect);
        if (collect.count * kHookSize != t->size)
            lines.push_back({t->name, "?", false, nullptr});
    }
    return lines;
}

}  // namespace qm
