#pragma once
// The command queue's storage: commands in queue order, taken from the front and put at either
// end. A ring of slots that doubles when full and never shrinks: a battle puts about 10,000
// commands through it and holds a few dozen at once, so after its first turns it
// allocates nothing (a deque takes and frees a block whenever its front crosses a block's edge).
// Clearing and destruction drop the commands front to back, each taken out of the ring first.
#include <cstddef>
#include <iterator>
#include <memory>
#include <utility>

#include "battle/rules/context/battle_context.h"

namespace qm {

class CommandRing {
  public:
    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = CommandPtr;
        using difference_type = std::ptrdiff_t;
        using pointer = const CommandPtr*;
        using reference = const CommandPtr&;

        const_iterator() = default;
        reference operator*() const { return (*ring_)[index_]; }
        pointer operator->() const { return &(*ring_)[index_]; }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }

      private:
        friend class CommandRing;
        const_iterator(const CommandRing* ring, std::size_t index) : ring_(ring), index_(index) {}
        const CommandRing* ring_ = nullptr;
        std::size_t index_ = 0;
    };

    CommandRing() = default;
    ~CommandRing() { clear(); }
    CommandRing(const CommandRing&) = delete;
    CommandRing& operator=(const CommandRing&) = delete;

    bool empty() const { return size_ == 0; }
    std::size_t size() const { return size_; }
    // The command at `index` from the front; index < size().
    const CommandPtr& operator[](std::size_t index) const {
        return slots_[(head_ + index) & mask_];
    }
    const CommandPtr& front() const { return slots_[head_]; }
    const CommandPtr& back() const { return (*this)[size_ - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size_}; }

    void push_back(CommandPtr&& command) { *backSlot() = std::move(command); }
    void push_front(CommandPtr&& command) { *frontSlot() = std::move(command); }
    // Copied before the ring grows: the command may be one the ring holds.
    void push_back(const CommandPtr& command) { push_back(CommandPtr(command)); }
    void push_front(const CommandPtr& command) { push_front(CommandPtr(command)); }
    // Moves the first command out; the ring is not empty.
    CommandPtr takeFront() {
        CommandPtr command = std::move(slots_[head_]);
        head_ = (head_ + 1) & mask_;
        --size_;
        return command;
    }
    void clear() {
        while (!empty())
            takeFront();
    }

  private:
    CommandPtr* backSlot() {
        if (size_ == capacity_)
            grow();
        CommandPtr* slot = &slots_[(head_ + size_) & mask_];
        ++size_;
        return slot;
    }
    CommandPtr* frontSlot() {
        if (size_ == capacity_)
            grow();
        head_ = (head_ - 1) & mask_;
        ++size_;
        return &slots_[head_];
    }
    // Moves the commands into twice the room, the front at the first slot.
    void grow() {
        const std::size_t capacity = capacity_ == 0 ? kFirstCapacity : 2 * capacity_;
        auto slots = std::make_unique<CommandPtr[]>(capacity);
        for (std::size_t i = 0; i < size_; ++i)
            slots[i] = std::move(slots_[(head_ + i) & mask_]);
        slots_ = std::move(slots);
        capacity_ = capacity;
        mask_ = capacity - 1;
        head_ = 0;
    }

    static constexpr std::size_t kFirstCapacity = 32;
    std::unique_ptr<CommandPtr[]> slots_;
    std::size_t head_ = 0;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
    std::size_t mask_ = 0;  // capacity_ - 1: capacities are powers of two
};

}  // namespace qm
