#pragma once
// The rarity part of a card view: the icon of the card's rarity row and its effect. Every set-up
// but a size change re-creates the effect.
#include "ui/card_movable_content_refs.h"

namespace qm {

class CardRarityRefs : public CardMovableContentRefs {
  public:
    CardRarityRefs() = default;
    CardRarityRefs(const CardRarityRefs&) = default;

    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> rarityContainerVFX;
    engine::Ref<engine::GameObject> rarityVFX;

    void setup(const Card* card, const CardAssetsTemplate* assets,
               const RealmSpritesTemplate* sprites, bool isSizeChange) override;
    void hideRarityVFX();
    void showRarityVFX();
    // Effects are sorted with the card's canvas already.
    void setEffectsLayer(int) {}
};

}  // namespace qm
