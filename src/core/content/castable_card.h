#pragma once
// Cards cast onto a target: spells, enhancements, equipment and relics.
#include "core/content/card.h"

namespace qm {

class CastableCard : public Card {
    QM_RECORD(CastableCard)
  public:
    bool autoTarget = false;  // the card picks its own target, so it may aim at veiled cards

    static bool hasAutoTarget(const Card* card);

    void cloneFromCard(const Card& card) override;
    bool isTargetValid(const TargetSlotView& targetSlot, bool playerOwnedSlot) const override;

    template <class V>
    void fields(V& v) {
        v("autoTarget", autoTarget);
        Card::fields(v);
    }
};

}  // namespace qm
