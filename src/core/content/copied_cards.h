#pragma once
// Each source card's copy within one battle copy: an open-addressed table in one block, as a
// node per card cost as much as copying the card's scalars. The block goes back to its thread
// when the table goes, emptied, for the next copy there: a fresh one cost a large allocation,
// which merged the allocator's lists of small chunks, and a cold block to fill.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace qm {

class CardInstance;

class CopiedCards {
  public:
    CopiedCards() = default;
    CopiedCards(const CopiedCards&) = delete;
    CopiedCards& operator=(const CopiedCards&) = delete;
    ~CopiedCards();

    // The copy made of `source`, or null.
    const std::shared_ptr<CardInstance>* find(const CardInstance* source) const {
        if (entries_.empty())
            return nullptr;
        for (std::size_t i = home(source);; i = (i + 1) & (entries_.size() - 1)) {
            if (entries_[i].first == source)
                return &entries_[i].second;
            if (!entries_[i].first)
                return nullptr;
        }
    }
    void add(const CardInstance* source, std::shared_ptr<CardInstance> copy) {
        if (2 * (used_ + 1) > entries_.size())
            grow();
        std::size_t i = home(source);
        while (entries_[i].first)
            i = (i + 1) & (entries_.size() - 1);
        entries_[i] = {source, std::move(copy)};
        ++used_;
    }
    std::size_t size() const { return used_; }

    using Entry = std::pair<const CardInstance*, std::shared_ptr<CardInstance>>;

  private:
    std::vector<Entry> entries_;
    std::size_t used_ = 0;

    std::size_t home(const CardInstance* source) const {
        // Objects are at least 16-byte aligned; the multiplier spreads the rest of the address.
        const auto bits = reinterpret_cast<std::uintptr_t>(source) >> 4;
        return static_cast<std::size_t>(bits * 0x9E3779B97F4A7C15ull >> 32) & (entries_.size() - 1);
    }
    void grow();
};

}  // namespace qm
