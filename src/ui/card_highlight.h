#pragma once
// The glow of a card view: an effect over the card and one under it, borrowed from the highlight
// pools by kind and tinted in one of three colours (alpha always 0.5). Requests only record what
// is wanted; the next frame applies them, so many requests in one frame cost one change. The
// effects go back to their pools on every change of kind, when hidden at once, and when the
// card view is destroyed.
#include "core/content/card.h"
#include "engine/component.h"
#include "engine/object.h"
#include "ui/card_highlight_factory.h"
#include "ui/card_size.h"

namespace qm {

class MultiParticleEffect;

class CardHighlight : public engine::Component {
  public:
    CardHighlight() = default;
    CardHighlight(const CardHighlight&) = default;

    static constexpr float kTintAlpha = 0.5f;

    engine::Ref<engine::GameObject> _parentOver;
    engine::Ref<engine::GameObject> _parentUnder;

    void SetFlat(CardHighlightColor color);
    void SetPulsing();
    void Hide(bool immediately);
    bool IsVisible() const;
    void SetCardType(CardType cardType) { _cardType = cardType; }
    void SetCardSize(CardSize cardSize) { _cardSize = cardSize; }

    void Show(CardHighlightType type, CardHighlightColor color);
    void SetHighlightType(CardHighlightType type);
    void SetColor(CardHighlightColor color);
    void ShowEffect();
    void HideEffect();
    void UpdateHighlightColor(MultiParticleEffect* vfx, CardHighlightColor color);

    void update() override;

    CardHighlightType shownType() const { return _type; }
    CardHighlightColor shownColor() const { return _color; }
    CardHighlightType requestedType() const { return _newType; }
    CardHighlightColor requestedColor() const { return _newColor; }
    CardType cardType() const { return _cardType; }
    MultiParticleEffect* overEffect() const { return _vfxOver.get(); }
    MultiParticleEffect* underEffect() const { return _vfxUnder.get(); }

  private:
    CardHighlightType _type = CardHighlightType::NONE;
    CardHighlightColor _color = CardHighlightColor::NONE;
    engine::Ref<MultiParticleEffect> _vfxOver;
    engine::Ref<MultiParticleEffect> _vfxUnder;
    CardType _cardType = CardType::ALLY;
    CardSize _cardSize = CardSize::SMALL;
    CardHighlightType _newType = CardHighlightType::NONE;
    CardHighlightColor _newColor = CardHighlightColor::DEFAULT;
};

}  // namespace qm
