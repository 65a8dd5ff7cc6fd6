#pragma once
// The card backs the screen has handed to the flow, by the CardObject that names them: a card
// back taken from a pile gets the name "cardBack-N" (N counts up per screen), so later calls on
// that object (animations, moves, discards) find it again. A destroyed card back reads as none.
// Main thread only.
#include <cstdint>
#include <map>
#include <string>

#include "battle/flow/card_object.h"
#include "engine/object.h"

namespace qm {

class BattleCardBack;

class BattleCardBacks {
  public:
    // The card back's name, registering it on first use; none for no card back.
    CardObject add(BattleCardBack* cardBack);
    BattleCardBack* find(const CardObject& object) const;
    // The name of a registered card back; none when it was never handed out.
    CardObject nameOf(const BattleCardBack* cardBack) const;
    void remove(const CardObject& object);
    std::size_t size() const { return byName_.size(); }

  private:
    std::map<std::string, engine::Ref<BattleCardBack>, std::less<>> byName_;
    std::uint64_t next_ = 1;
};

}  // namespace qm
