#pragma once
// The board slots of a battle by id: one sorted block of (id, slot) entries, each id once. A
// battle copy rebuilds it, and a node per slot cost more than the rest of the relink. Reads and
// writes like a std::map of the same entries (the record mapping sees a map, in id order).
//
//   map.try_emplace(id, slot);      // keeps the first slot given an id, false for a later one
//   map.appendSorted(id, slot);     // only for ids given in increasing order, each once
//   map.find(id)                    // end() when absent
//
// A map emptied by reset() while a battle copy runs on this thread keeps its block in that
// copy's memory (copy_arena.h): a block this large from the heap cost a merge of the
// allocator's lists of small chunks on every copy.
#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/rules/state/card_slot.h"
#include "core/content/record_mapping.h"

namespace qm {

class SlotMap {
  public:
    using key_type = std::string;
    using mapped_type = CardSlotPtr;
    using value_type = std::pair<std::string, CardSlotPtr>;
    using Entries = std::vector<value_type, CopyListAllocator<value_type>>;
    using iterator = Entries::iterator;
    using const_iterator = Entries::const_iterator;

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() { entries_.clear(); }
    // Empty, with no block of its own yet.
    void reset() {
        Entries fresh(CopyListAllocator<value_type>::ofOpenCopy());
        entries_.swap(fresh);
    }
    void reserve(std::size_t count) { entries_.reserve(count); }
    void swap(SlotMap& other) noexcept { entries_.swap(other.entries_); }

    const_iterator find(std::string_view id) const {
        const auto it = lowerBound(id);
        return it != entries_.end() && idCompare(it->first, id) == 0 ? it : entries_.end();
    }
    iterator find(std::string_view id) {
        const auto it = lowerBound(id);
        return it != entries_.end() && idCompare(it->first, id) == 0 ? it : entries_.end();
    }

    std::pair<iterator, bool> try_emplace(std::string_view id, CardSlotPtr slot) {
        const auto it = lowerBound(id);
        if (it != entries_.end() && idCompare(it->first, id) == 0)
            return {it, false};
        return {entries_.emplace(it, std::string(id), std::move(slot)), true};
    }
    void insert_or_assign(std::string id, CardSlotPtr slot) {
        (*this)[id] = std::move(slot);
    }
    CardSlotPtr& operator[](std::string_view id) {
        return try_emplace(id, nullptr).first->second;
    }

    void appendSorted(std::string_view id, const CardSlotPtr& slot) {
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(id),
                              std::forward_as_tuple(slot));
    }

    // std::string's order (negative, zero, positive), without a call to memcmp for ids of a few
    // characters.
    static int idCompare(std::string_view a, std::string_view b) {
        const std::size_t common = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < common; ++i)
            if (a[i] != b[i])
                return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]) ? -1 : 1;
        return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
    }
    static bool idLess(std::string_view a, std::string_view b) { return idCompare(a, b) < 0; }

  private:
    Entries entries_;

    // Appending in id order, as the reader and the relink do, meets the end first.
    iterator lowerBound(std::string_view id) {
        if (entries_.empty() || idLess(entries_.back().first, id))
            return entries_.end();
        return std::lower_bound(
            entries_.begin(), entries_.end(), id,
            [](const value_type& entry, std::string_view key) { return idLess(entry.first, key); });
    }
    const_iterator lowerBound(std::string_view id) const {
        return const_cast<SlotMap&>(*this).lowerBound(id);
    }
};

namespace detail {
template <>
struct IsMap<SlotMap> : std::true_type {};
}  // namespace detail

}  // namespace qm
