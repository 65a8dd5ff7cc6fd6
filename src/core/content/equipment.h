#pragma once
#include "core/content/castable_card.h"

namespace qm {

// A blood ability of a champion.
class Equipment : public CastableCard {
    QM_RECORD(Equipment)
  public:
    bool passive = false;  // runs by itself instead of being activated

    std::shared_ptr<Card> createClone() const override { return std::make_shared<Equipment>(); }
    void cloneFromCard(const Card& card) override;

    template <class V>
    void fields(V& v) {
        v("passive", passive);
        CastableCard::fields(v);
    }
};

}  // namespace qm
