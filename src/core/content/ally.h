#pragma once
#include <string_view>

#include "core/content/attack_card.h"

namespace qm {

class Ally : public AttackCard {
    QM_RECORD(Ally)
  public:
    bool hero = false;

    // The catalogue card with that id when it is an ally, else null.
    static std::shared_ptr<Ally> get(std::string_view id);

    bool AffiliatesTo(AffiliationObject obj) const override;
    std::shared_ptr<Card> createClone() const override { return std::make_shared<Ally>(); }
    // Decided by the first ability aimed at the secondary target.
    bool isTargetValid(const TargetSlotView& targetSlot, bool playerOwnedSlot) const override;

    template <class V>
    void fields(V& v) {
        v("hero", hero);
        AttackCard::fields(v);
    }
};

}  // namespace qm
