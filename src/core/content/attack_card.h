/*
 * Adds two combat numbers to a card; fields visits them first and then hands the same visitor to
 * Card, a chain that derived classes continue.
 */
#pragma once
// Cards that fight: allies and champions.
#include "core/content/card.h"

namespace qm {

class AttackCard : public Card {
    QM_RECORD(AttackCard)
  public:
    int health = 0;
    int strength = 0;

    std::shared_ptr<Card> createClone() const override { return std::make_shared<AttackCard>(); }
    void cloneFromCard(const Card& card) override;

    template <class V>
    void fields(V& v) {
        v("health", health);
        v("strength", strength);
        Card::fields(v);
    }
};

}  // namespace qm
