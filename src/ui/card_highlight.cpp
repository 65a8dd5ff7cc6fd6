/*
 * Keeps a requested kind and colour beside the shown pair and lets update bring the shown pair in
 * line. SetFlat, SetPulsing and Hide write the request; SetHighlightType then swaps the borrowed
 * effects and SetColor tints them. The shown kind also tells which pools the held effects belong
 * to, so it must stay unchanged until HideEffect has returned them.
 */
#include "ui/card_highlight.h"

#include "engine/engine.h"
#include "ui/card_factory.h"
#include "ui/multi_particle_effect.h"

namespace qm {

namespace {

CardHighlightFactory* pools() {
    CardFactory* factory = CardFactory::instance();
    return factory ? factory->highlights.get() : nullptr;
}

}  // namespace

// Size wins over card type: an ally in the SIMPLE size gets CARD_SIMPLE, not CARD_FLAT_MINION.
// Types without a branch, such as spells, keep CARD_FLAT.
void CardHighlight::SetFlat(CardHighlightColor color) {
    CardHighlightType type = CardHighlightType::CARD_FLAT;
    if (normalizedCardSize(_cardSize) == CardSize::SIMPLE)
        type = CardHighlightType::CARD_SIMPLE;
    else if (_cardType == CardType::ALLY)
        type = CardHighlightType::CARD_FLAT_MINION;
    else if (_cardType == CardType::CHAMPION)
        type = CardHighlightType::CHAMPION_FLAT;
    else if (_cardType == CardType::EQUIPMENT)
        type = CardHighlightType::BLOOD_ABILITY_FLAT;
    Show(type, color);
}

void CardHighlight::SetPulsing() {
    Show(_cardType == CardType::EQUIPMENT ? CardHighlightType::BLOOD_ABILITY_GLOWING
                                          : CardHighlightType::CARD_GLOWING,
         CardHighlightColor::VALID);
}

void CardHighlight::Show(CardHighlightType type, CardHighlightColor color) {
    // A new colour for the kind on show drops the effects at once; with _type back at NONE the
    // next update sees a difference and takes effects again. Going from CARD_FLAT in DEFAULT to
    // CARD_FLAT in VALID leaves the card without a glow until that update.
    if (type == _type && color != _color) {
        _newType = CardHighlightType::NONE;
        if (type != CardHighlightType::NONE) {
            HideEffect();
            _type = CardHighlightType::NONE;
            _color = CardHighlightColor::NONE;
        }
    }
    _newType = type;
    _newColor = color;
}

void CardHighlight::Hide(bool immediately) {
    _newType = CardHighlightType::NONE;
    _newColor = CardHighlightColor::NONE;
    if (immediately)
        SetHighlightType(CardHighlightType::NONE);
}

bool CardHighlight::IsVisible() const {
    return _vfxOver || _vfxUnder;
}

void CardHighlight::update() {
    if (_type != _newType)
        SetHighlightType(_newType);
    if (_color != _newColor)
        SetColor(_newColor);
}

void CardHighlight::SetHighlightType(CardHighlightType type) {
    if (type == _type)
        return;
    HideEffect();
    _type = type;
    // Forgetting the colour makes update tint the new effects even when the wanted colour is the
    // same as before.
    _color = CardHighlightColor::NONE;
    if (type != CardHighlightType::NONE)
        ShowEffect();
}

void CardHighlight::HideEffect() {
    if (CardHighlightFactory* factory = pools()) {
        factory->CacheOverEffect(_vfxOver.get(), _type);
        factory->CacheUnderEffect(_vfxUnder.get(), _type);
    }
    _vfxOver = nullptr;
    _vfxUnder = nullptr;
}

void CardHighlight::ShowEffect() {
    CardHighlightFactory* factory = pools();
    if (!factory)
        return;
    _vfxOver = factory->GetOverEffect(_parentOver.get(), _type);
    _vfxUnder = factory->GetUnderEffect(_parentUnder.get(), _type);
    for (MultiParticleEffect* vfx : {_vfxOver.get(), _vfxUnder.get()}) {
        if (!vfx)
            continue;
        vfx->transform().setLocalPosition({0.f, 0.f, 0.f});
        vfx->transform().setLocalScale({1.f, 1.f, 1.f});
        vfx->show();
    }
}

void CardHighlight::SetColor(CardHighlightColor color) {
    // _newColor starts as DEFAULT while nothing is shown, so update gets here in idle frames too;
    // the NONE test stops it.
    if (color == _color || _type == CardHighlightType::NONE)
        return;
    _color = color;
    UpdateHighlightColor(_vfxOver.get(), color);
    UpdateHighlightColor(_vfxUnder.get(), color);
}

void CardHighlight::UpdateHighlightColor(MultiParticleEffect* vfx, CardHighlightColor color) {
    if (!vfx)
        return;
    CardFactory* factory = CardFactory::instance();
    const engine::Color c = factory ? factory->GetHighlightColor(color) : engine::Color::white();
    vfx->tint({c.r, c.g, c.b, kTintAlpha});
}

}  // namespace qm
