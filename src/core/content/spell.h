#pragma once
#include <string_view>

#include "core/content/castable_card.h"

namespace qm {

// A sorcery.
class Spell : public CastableCard {
    QM_RECORD(Spell)
  public:
    // The first record of the Spell list with that id; null when there is none.
    static std::shared_ptr<Spell> get(std::string_view id);

    bool AffiliatesTo(AffiliationObject obj) const override {
        return obj == AffiliationObject::SORCERY;
    }
    std::shared_ptr<Card> createClone() const override { return std::make_shared<Spell>(); }

    template <class V>
    void fields(V& v) {
        CastableCard::fields(v);
    }
};

// A spell read from its own list; its battle copy is a plain Spell.
class Enhancement : public Spell {
    QM_RECORD(Enhancement)
  public:
    template <class V>
    void fields(V& v) {
        Spell::fields(v);
    }
};

}  // namespace qm
