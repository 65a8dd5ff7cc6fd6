#include "core/content/copied_cards.h"

namespace qm {
namespace {

constexpr std::size_t firstSize = 256;

// Trivially destructible, so that a table freed while the thread's other objects go still reads
// it.
thread_local bool spareGone = false;

struct SpareTable {
    std::vector<CopiedCards::Entry> entries;
    ~SpareTable() { spareGone = true; }
};
thread_local SpareTable spare;

}  // namespace

CopiedCards::~CopiedCards() {
    if (entries_.size() != firstSize || spareGone || !spare.entries.empty())
        return;
    for (auto& entry : entries_)
        if (entry.first)
            entry = {};
    spare.entries.swap(entries_);
}

void CopiedCards::grow() {
    auto old = std::move(entries_);
    if (old.empty() && !spareGone && spare.entries.size() == firstSize)
        entries_.swap(spare.entries);
    else
        entries_.assign(old.empty() ? firstSize : 2 * old.size(), {});
    used_ = 0;
    for (auto& [source, copy] : old)
        if (source)
            add(source, std::move(copy));
}

}  // namespace qm
