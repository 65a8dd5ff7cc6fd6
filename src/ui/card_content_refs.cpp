/*
 * Fills the parts of a card view from card data and art. Labels and images are optional
 * references, tested before use, so a layout may leave some out. Text and colour go to both mana
 * labels whichever one shows, which lets the outline switch later without setting them again.
 */
#include "ui/card_content_refs.h"

#include "battle/rules/state/fighting_cards.h"
#include "core/content/card.h"
#include "engine/engine.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/card_assets_template.h"
#include "ui/ui_hooks.h"

namespace qm {

// A part that needs nothing from the art keeps this empty version, as CardDescriptionRefs does.
void CardContentRefs::setup(const Card*, const CardAssetsTemplate*, const RealmSpritesTemplate*,
                            bool) {}

engine::CanvasGroup* CardContentRefs::setAlpha(float value) {
    if (!canvasGroup_)
        canvasGroup_ = gameObject().getOrAddComponent<engine::CanvasGroup>();
    canvasGroup_->alpha = value;
    return canvasGroup_.get();
}

void CardCommonRefs::setup(const Card*, const CardAssetsTemplate*,
                           const RealmSpritesTemplate* sprites, bool) {
    if (sprites && background)
        background->setSprite(sprites->background);
}

void CardTopRefs::setup(const Card*, const CardAssetsTemplate*, const RealmSpritesTemplate*, bool) {
    setUseThickOutline(false);
}

void CardTopRefs::setManaCost(const std::string& text) {
    if (manaCost)
        manaCost->setText(text);
    if (manaCostThick)
        manaCostThick->setText(text);
}

void CardTopRefs::setManaCostColor(engine::Color color) {
    if (manaCost)
        manaCost->setColor(color);
    if (manaCostThick)
        manaCostThick->setColor(color);
}

void CardTopRefs::setUseThickOutline(bool useThickOutline) {
    // Without a thick label there is nothing to switch to, so the plain one stays as it is.
    if (!manaCostThick)
        return;
    if (manaCost)
        manaCost->gameObject().setActive(!useThickOutline);
    manaCostThick->gameObject().setActive(useThickOutline);
}

bool CardTopRefs::usesThickOutline() const {
    return manaCostThick && manaCostThick->gameObject().activeSelf();
}

void CardTopRefs::setupRealmIcons(const CardInstanceChampion& champion) {
    const auto& realms = champion.loreSpheres;
    for (std::size_t i = 0; i < realmIcons.size(); ++i) {
        engine::Image* icon = realmIcons[i].get();
        if (!icon)
            continue;
        // With three icons and two realms, icons 0 and 1 show and icon 2 hides, its lore left null
        // so no index runs past the realms.
        const auto lore = i < realms.size() && realms[i] ? realms[i]->loreRef() : nullptr;
        icon->gameObject().setActive(i < realms.size());
        if (lore)
            UiHooks::current().setSprite(lore->image, icon, {}, true);
    }
}

void CardDescriptionRefs::init(Card& card) {
    if (description)
        description->setText(card.description());
    // Stored before the label test, so the card gets its text even when the part has no label.
    card.abilityDescriptionLongSatinized = card.getSatinizedText();
    if (abilityDescription)
        abilityDescription->setText(card.abilityDescriptionLongSatinized);
}

}  // namespace qm
