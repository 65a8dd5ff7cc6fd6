/*
 * Fills a card view from card data and fits its parts to the card's type. SetValues stores the
 * card and size and writes image, texts, numbers and highlight settings; updateAssets,
 * instantiateContent and updateContent pass sprites to the parts, the last two also creating or
 * removing stats as the type demands. Title, stats, rarity and the other parts are optional and
 * tested before use, so views with different sets of parts share this code.
 */
#include "ui/card_info_refs.h"

#include "battle/rules/state/fighting_cards.h"
#include "core/content/attack_card.h"
#include "core/content/card.h"
#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/card_assets_template.h"
#include "ui/card_content_refs.h"
#include "ui/card_factory.h"
#include "ui/card_highlight.h"
#include "ui/card_rarity_refs.h"
#include "ui/card_stats_refs.h"
#include "ui/cards_zoom_factory.h"

namespace qm {

// Returns null for an empty name, an unknown template or a failed instantiation, so callers must
// test the result. The reset puts the object at its parent's origin with scale 1, whatever the
// template holds.
engine::GameObject* instantiateObjectTemplate(const std::string& name, engine::GameObject* parent) {
    auto& engine = engine::Engine::current();
    if (name.empty() || !engine.hasTemplate(name))
        return nullptr;
    engine::GameObject* object = engine.instantiate(name, parent);
    if (object) {
        object->transform().setLocalPosition({0.f, 0.f, 0.f});
        object->transform().setLocalScale({1.f, 1.f, 1.f});
    }
    return object;
}

// Divides without rounding, so 1999999 reads "1 M" and 19999 reads "19 K". Shortening starts at
// 10000, which leaves 9999 in full; negative values fail both tests and are printed whole.
std::string CardInfoRefs::GetFormatedValue(long long value) {
    if (value > 999999)
        return std::to_string(value / 1000000) + " M";
    if (value >= 10000)
        return std::to_string(value / 1000) + " K";
    return std::to_string(value);
}

void CardInfoRefs::SetValues(const std::shared_ptr<Card>& cardData, int level, CardSize cardSize,
                             bool) {
    if (!cardData)
        return;
    // Card and size are stored first because downloadImage reads them from the members.
    cardDataInfo = cardData;
    currentAssetSize = cardSize;
    size = cardSize;
    cardLevel = level;
    downloadImage();
    if (topRefs) {
        TextManager::setText(topRefs->title.get(), cardData->nameKey);
        SetManaCost(cardData->mana);
    }
    if (descriptionRefs)
        descriptionRefs->init(*cardData);
    // A spell view keeps its stats object but hides it. For other types the cast lets through just
    // the cards that carry strength and health.
    if (cardData->cardType != CardType::SPELL) {
        if (dynamic_cast<const AttackCard*>(cardData.get()))
            SetAttackValues(*cardData, level);
    } else if (statsRefs) {
        statsRefs->gameObject().setActive(false);
    }
    if (highlight) {
        // SetFlat and SetPulsing choose the kind from these values when called, so they must be
        // set before a highlight is asked for; a request already made does not change.
        highlight->SetCardType(cardData->cardType);
        highlight->SetCardSize(cardSize);
    }
}

void CardInfoRefs::SetAttackValues(const Card& cardData, int) {
    const auto* attackCard = dynamic_cast<const AttackCard*>(&cardData);
    if (!attackCard)
        return;
    _attackValue = attackCard->strength;
    _healthValue = attackCard->health;
    if (!statsRefs)
        return;
    if (statsRefs->attack)
        statsRefs->attack->setText(GetFormatedValue(_attackValue));
    if (statsRefs->health)
        statsRefs->health->setText(GetFormatedValue(_healthValue));
    statsRefs->SetShield(nullptr, 0);
}

void CardInfoRefs::SetManaCost(int value) {
    if (topRefs && topRefs->manaCost)
        topRefs->setManaCost(GetFormatedValue(value));
}

void CardInfoRefs::downloadImage() {
    const auto path = cardDataInfo ? cardDataInfo->image() : std::nullopt;
    CardFactory::downloadCardImage(size, path.value_or(""), CardImage.get());
}

void CardInfoRefs::updateAssets(const CardAssetsTemplate& assetsTemplate) {
    const RealmSpritesTemplate* sprites = assetsTemplate.getSpritesTemplate(cardDataInfo.get());
    const Card* card = cardDataInfo.get();
    if (commonRefs)
        commonRefs->setup(card, &assetsTemplate, sprites, false);
    if (topRefs)
        topRefs->setup(card, &assetsTemplate, sprites, false);
    // Stats are restyled for allies alone, the one type for which setStats creates them.
    if (card && card->cardType == CardType::ALLY && statsRefs)
        statsRefs->setup(card, &assetsTemplate, sprites, false);
    if (rarityRefs)
        rarityRefs->setup(card, &assetsTemplate, sprites, false);
}

void CardInfoRefs::instantiateContent(const std::shared_ptr<Card>& card,
                                      const CardContentTemplate* contentTemplate,
                                      const CardAssetsTemplate* assetsTemplate) {
    _cardContentTemplate = contentTemplate;
    const RealmSpritesTemplate* sprites =
        assetsTemplate ? assetsTemplate->getSpritesTemplate(card.get()) : nullptr;
    if (!card || !contentTemplate || !sprites)
        return;
    if (commonRefs)
        commonRefs->setup(card.get(), assetsTemplate, sprites, false);
    if (rarityRefs)
        rarityRefs->setup(card.get(), assetsTemplate, sprites, false);
    // Champions skip setStats, which would destroy an existing stats part because they are not
    // allies.
    if (card->cardType != CardType::CHAMPION)
        setStats(*card, contentTemplate->stats, sprites);
}

void CardInfoRefs::updateContent(const std::shared_ptr<Card>& card,
                                 const CardContentTemplate* contentTemplate,
                                 const CardAssetsTemplate* assetsTemplate) {
    const RealmSpritesTemplate* sprites =
        assetsTemplate ? assetsTemplate->getSpritesTemplate(card.get()) : nullptr;
    if (!card || !contentTemplate || !sprites)
        return;
    if (commonRefs)
        commonRefs->setup(card.get(), assetsTemplate, sprites, false);
    if (card->cardType == CardType::CHAMPION)
        return;
    // The rarity part is made once and then just set up again; if making it fails, the reference
    // stays null and the next call tries anew.
    if (!rarityRefs)
        rarityRefs = instantiateContent<CardRarityRefs>(
            *card, contentTemplate->rarity, rarityContainer.get(), assetsTemplate, sprites);
    else
        rarityRefs->setup(card.get(), assetsTemplate, sprites, false);
    if (topRefs)
        topRefs->setup(card.get(), assetsTemplate, sprites, false);
    if (descriptionRefs)
        descriptionRefs->setup(card.get(), assetsTemplate, sprites, false);
    setStats(*card, contentTemplate->stats, sprites);
}

void CardInfoRefs::setStats(const Card& card, const std::string& statsTemplate,
                            const RealmSpritesTemplate* sprites) {
    if (card.cardType == CardType::ALLY) {
        if (!statsRefs)
            statsRefs = instantiateContent<CardStatsRefs>(card, statsTemplate, statsContainer.get(),
                                                          nullptr, sprites);
        else
            statsRefs->setup(&card, nullptr, sprites, false);
        return;
    }
    if (CardStatsRefs* stats = statsRefs.get()) {
        engine::Object::destroy(&stats->gameObject());
        // The cleared reference makes a later ally card build new stats instead of setting up the
        // destroyed ones.
        statsRefs = nullptr;
    }
}

// Looks for the part on the newly created object and sets it up before handing it out. The result
// is null if the template, parent or sprites are missing or the object has no T.
template <class T>
T* CardInfoRefs::instantiateContent(const Card& card, const std::string& content,
                                    engine::GameObject* parent,
                                    const CardAssetsTemplate* assetsTemplate,
                                    const RealmSpritesTemplate* spritesTemplate) {
    if (content.empty() || !parent || !spritesTemplate)
        return nullptr;
    _spritesTemplate = spritesTemplate;
    engine::GameObject* object = instantiateObjectTemplate(content, parent);
    T* part = object ? object->getComponent<T>() : nullptr;
    if (part)
        part->setup(&card, assetsTemplate, spritesTemplate, false);
    return part;
}

// The template's body is in this source file, so other translation units can link to it just for
// the types listed here; a further part type needs its own instantiation.
template CardStatsRefs* CardInfoRefs::instantiateContent<CardStatsRefs>(
    const Card&, const std::string&, engine::GameObject*, const CardAssetsTemplate*,
    const RealmSpritesTemplate*);
template CardRarityRefs* CardInfoRefs::instantiateContent<CardRarityRefs>(
    const Card&, const std::string&, engine::GameObject*, const CardAssetsTemplate*,
    const RealmSpritesTemplate*);

void CardInfoRefs::setupZoom() {
    engine::Button* b = getCardButton(true);
    if (!b)
        return;
    // The listener holds a Ref and tests it on each click instead of relying on a bare this. The
    // card is read at click time, so a view that SetValues has given another card opens that one.
    engine::Ref<CardInfoRefs> self(this);
    b->onClick.addListener([self] {
        if (CardInfoRefs* view = self.get())
            CardsZoomFactory::OnCardSelected(view->cardDataInfo, &view->gameObject());
    });
}

// Tries the remembered button, then one already on the object, and adds one only on request; with
// false the result may be null. Navigation is switched off on each call, so a button that was
// already there gets the setting too.
engine::Button* CardInfoRefs::getCardButton(bool addIfNotPresent) {
    if (!button)
        button = gameObject().getComponent<engine::Button>();
    if (!button && addIfNotPresent)
        button = gameObject().addComponent<engine::Button>();
    if (engine::Button* b = button.get())
        b->navigation = engine::Selectable::NavigationMode::None;
    return button.get();
}

}  // namespace qm
