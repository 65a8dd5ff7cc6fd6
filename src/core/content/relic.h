#pragma once
#include <string>
#include <vector>

#include "core/content/castable_card.h"

namespace qm {

class Relic : public CastableCard {
    QM_RECORD(Relic)
  public:
    bool passive = false;
    int durability = 0;

    // The Relic records of the names, in order, skipping names without a record.
    static std::vector<std::shared_ptr<Relic>> getRelicsByName(
        const std::vector<std::string>* relicNames);

    std::shared_ptr<Card> createClone() const override { return std::make_shared<Relic>(); }
    void cloneFromCard(const Card& card) override;

    template <class V>
    void fields(V& v) {
        v("passive", passive);
        v("durability", durability);
        CastableCard::fields(v);
    }
};

}  // namespace qm
