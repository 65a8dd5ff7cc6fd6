/*
 * Fills a battle card's view and keeps it in step with the battle. The setters that take an
 * instance store it first, because the stat and mana setters compare with it to choose colours.
 * Status icons and effects are refreshed against the shown ones, so a match is kept rather than
 * built again, and new ones get the layer that updateBattleViewLayer last stored. raiseOverBoard
 * gives the view a canvas of its own, which a later layer update moves or removes. Many child
 * references are optional, and a missing one skips its part.
 */
#include "ui/card_battle_refs.h"

#include <algorithm>

#include "battle/flow/moves/drop_zone.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/attack_card.h"
#include "core/content/champion.h"
#include "core/content/cosmetic.h"
#include "core/services/general_utility.h"
#include "core/services/logger.h"
#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/battle_card_effects.h"
#include "ui/battle_effect.h"
#include "ui/battle_icon_tooltip.h"
#include "ui/card_battle_view.h"
#include "ui/card_content_refs.h"
#include "ui/card_draggable.h"
#include "ui/card_factory.h"
#include "ui/card_highlight.h"
#include "ui/card_rarity_refs.h"
#include "ui/card_stats_refs.h"
#include "ui/idraggable.h"
#include "ui/show_asc_img.h"
#include "ui/status_icon_view.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

// Null for a null card as well as for one that is no AttackCard; showStat then leaves the label's
// colour alone.
const AttackCard* printed(const Card* card) {
    return dynamic_cast<const AttackCard*>(card);
}

// The refresh of icons and effects: each record keeps the first shown item that matches it
// (`keep` runs on it, and it moves to `next` in record order); the records that kept none are
// returned in order, and the items no record kept stay in `old`.
template <class Item, class Record, class Matches, class Keep>
std::vector<const Record*> keepMatching(const std::vector<engine::Ref<Item>>& shown,
                                        const std::vector<Record>& records,
                                        std::vector<engine::Ref<Item>>& old,
                                        std::vector<engine::Ref<Item>>& next, Matches matches,
                                        Keep keep) {
    // References that have gone null are dropped here, which is why the matching below and the
    // callers' loops over `old` dereference without a check.
    for (const auto& item : shown)
        if (item)
            old.push_back(item);
    std::vector<const Record*> setAside;
    // Shown A, A, B with records A, A, C: both A items are kept, C is set aside and B stays in
    // `old`. The returned pointers lead into `records`, which must outlive them.
    for (const Record& record : records) {
        auto match = std::find_if(old.begin(), old.end(),
                                  [&](const auto& item) { return matches(*item, record); });
        if (match == old.end()) {
            setAside.push_back(&record);
            continue;
        }
        // Copied before the erase, which invalidates `match`. Taking the item out of `old` keeps
        // two equal records from claiming the same one.
        engine::Ref<Item> item = *match;
        old.erase(match);
        keep(*item, record);
        next.push_back(item);
    }
    return setAside;
}

}  // namespace

void CardBattleRefs::onDestroy() {
    if (CardHighlight* h = highlight.get()) {
        h->Hide(false);
        // A highlight that still reports itself visible after Hide has its type reset, so it does
        // not outlast the card.
        if (h->IsVisible())
            h->SetHighlightType(CardHighlightType::NONE);
    }
}

void CardBattleRefs::SetValues(const std::shared_ptr<Card>& userCardData, CardSize cardSize) {
    if (!userCardData) {
        Logger::warn(*this, "CardInfoRefs received a null UserCard value.", LogColor::RED);
        return;
    }
    // A plain card is shown at level 1. No instance is stored here, so cardInstance stays as it
    // was.
    CardInfoRefs::SetValues(userCardData, 1, cardSize, true);
}

void CardBattleRefs::SetSpellValues(const std::shared_ptr<CardInstance>& cardData,
                                    CardSize cardSize) {
    if (!cardData)
        return;
    // Stored before SetManaCost, which reads the printed cost through it to colour the number.
    cardInstance = cardData;
    CardInfoRefs::SetValues(cardData->card, cardData->currentLevel, cardSize, true);
    SetManaCost(cardData->manaCost);
    SetDescriptionLong();
}

void CardBattleRefs::SetAllyValues(const std::shared_ptr<CardInstance>& cardData,
                                   CardSize cardSize) {
    if (!cardData)
        return;
    cardInstance = cardData;
    CardInfoRefs::SetValues(cardData->card, cardData->currentLevel, cardSize, true);
    SetManaCost(cardData->manaCost);
    // An instance that is no CardInstanceAttack has no strength, health or shield to show, and the
    // stat labels are left untouched.
    if (const auto* attack = dynamic_cast<const CardInstanceAttack*>(cardData.get())) {
        SetStrength(attack->GetStrengthCurrent());
        SetHealth(attack->healthCurrent);
        SetShield(nullptr, attack->absorbCurrent);
    }
    SetDescriptionLong();
}

void CardBattleRefs::SetChampionValues(const std::shared_ptr<CardInstanceChampion>& cardData,
                                       CardSize cardSize, bool,
                                       const std::shared_ptr<Cosmetic>& skin) {
    if (!cardData)
        return;
    cardInstance = cardData;
    championData = cardData;
    // downloadImage reads this skin later to choose between the cosmetic's picture and the card's
    // own.
    cosmetic = skin;
    CardInfoRefs::SetValues(cardData->card, cardData->level, cardSize, false);
    if (ShowAscImg* asc = ascensionIcon.get())
        asc->showAscensionLevel(cardData->level);
    SetStrength(cardData->GetStrengthCurrent());
    SetHealth(cardData->healthCurrent);
    SetShield(nullptr, cardData->absorbCurrent);
    if (CardTopRefs* top = topRefs.get()) {
        top->setupRealmIcons(*cardData);
        // A champion's cost is its definition's, plain.
        top->setManaCostColor(engine::Color::white());
        top->setUseThickOutline(false);
    }
}

void CardBattleRefs::SetDescriptionLong() {
    if (descriptionRefs && cardDataInfo)
        descriptionRefs->init(*cardDataInfo);
}

// Shared by strength and health: writes the formatted number, then lets `colour` choose from the
// printed card, the instance and the value. `colour` is a plain function pointer, so the lambdas
// passed in cannot capture anything.
void CardBattleRefs::showStat(engine::Text* label, int value,
                              engine::Color (*colour)(const AttackCard&, const CardInstance&,
                                                      int)) {
    if (!label)
        return;
    label->setText(GetFormatedValue(value));
    // Only allies compare with their printed values; other cards keep the label's colour.
    if (cardInstance && cardInstance->isAlly())
        if (const AttackCard* card = printed(cardInstance->card.get()))
            label->setColor(colour(*card, *cardInstance, value));
}

void CardBattleRefs::SetStrength(int value) {
    // Remembered even when there are no stat labels to write to.
    _attackValue = value;
    if (CardStatsRefs* stats = statsRefs.get())
        showStat(stats->attack.get(), value,
                 [](const AttackCard& card, const CardInstance&, int v) {
                     return GeneralUtility::GetColorStrenght(v, card.strength, true);
                 });
}

void CardBattleRefs::SetHealth(int value) {
    _healthValue = value;
    if (CardStatsRefs* stats = statsRefs.get())
        showStat(stats->health.get(), value,
                 [](const AttackCard& card, const CardInstance& instance, int v) {
                     // Health is judged against two numbers, the printed health and the instance's
                     // current maximum, where strength needs the printed one alone.
                     return GeneralUtility::GetHealthColor(v, card.health, instance.GetMaxHealth());
                 });
}

void CardBattleRefs::SetShield(CardBattleView* battleView, int value) {
    if (CardStatsRefs* stats = statsRefs.get())
        stats->SetShield(battleView, value);
}

void CardBattleRefs::SetManaCost(int value) {
    CardTopRefs* top = topRefs.get();
    if (!top || !top->manaCost)
        return;
    top->setManaCost(GetFormatedValue(value));
    if (cardInstance && cardInstance->card) {
        const int printedMana = cardInstance->card->mana;
        top->setManaCostColor(GeneralUtility::GetColor(value, printedMana, false));
        // With a printed cost of 3, a cost of 4 gets the thick outline, while 3 or 2 gets the
        // normal one. It is set both ways, so the outline goes again when the cost falls back.
        top->setUseThickOutline(value > printedMana);
    }
}

engine::GameObject* CardBattleRefs::getIconParent(const StatusIcon& statusIcon) const {
    return statusIcon.getPosition() == StatusIconPosition::LEFT ? leftIcons.get() : Abilities.get();
}

// Works in four steps: keep the views that match a record, reuse leftover views for the other
// records, instantiate what is still lacking, destroy what is left. Shown A, B with records B, C,
// D: B is kept, A's view becomes C, and D is created. Kept views come first in the new list, so
// its order can differ from that of the records.
void CardBattleRefs::SetStatusIcons(CardBattleView* battleView,
                                    const std::vector<StatusIcon>* icons) {
    // A null list means no refresh at all; an empty one removes all the icons.
    if (!Abilities || !leftIcons || !icons)
        return;
    std::vector<engine::Ref<StatusIconView>> old;
    std::vector<engine::Ref<StatusIconView>> next;
    const auto setAside = keepMatching(
        statusIconViews, *icons, old, next,
        [](const StatusIconView& v, const StatusIcon& r) { return v.status.matches(r); },
        [&](StatusIconView& v, const StatusIcon& r) {
            v.setup(battleView, r, size, currentLayer);
        });
    // Leftover views are cleared of their old status before some of them are set up again for
    // another.
    for (auto& v : old)
        v->hideObjects();
    const bool large = normalizedCardSize(size) == CardSize::LARGE;
    const std::string& iconTemplate = large ? AbilityIconTemplateLarge : AbilityIconTemplate;
    for (const StatusIcon* record : setAside) {
        engine::GameObject* parent = getIconParent(*record);
        StatusIconView* view = nullptr;
        if (!old.empty()) {
            view = old.front().get();
            old.erase(old.begin());
            // A reused view may have to change sides, as left icons and abilities have different
            // parents. If it stays, it moves to the end, behind the icons that were kept.
            if (view->gameObject().parent() != parent)
                view->gameObject().setParent(parent, false);
            else
                view->gameObject().setAsLastSibling();
        } else {
            engine::GameObject* object =
                UiHooks::current().instantiateTemplate(iconTemplate, parent);
            // A failed template costs this one icon; the remaining records are still shown.
            if (!object) {
                Logger::error(*this,
                              "The ability is invalid, status icon was not created for ability: "
                              "'{0}' of type: '{1}'.",
                              record->title, iconTemplate);
                continue;
            }
            view = object->getComponent<StatusIconView>();
            // An object without a StatusIconView could not be tracked in the list, so it is
            // destroyed rather than left on the card.
            if (!view) {
                engine::Object::destroy(object);
                continue;
            }
        }
        if (view->image) {
            view->setup(battleView, *record, size, currentLayer);
            next.push_back(view);
        }
    }
    for (auto it = old.rbegin(); it != old.rend(); ++it)
        if (StatusIconView* v = it->get())
            engine::Object::destroy(&v->gameObject());
    statusIconViews = std::move(next);
    // Covers kept views as well as new ones, so each tooltip follows the current tooltipBelow of
    // its status.
    for (auto& v : statusIconViews) {
        v->tooltipArrangement = v->status.tooltipBelow ? AbilitiesZoomContentArrangement::BELOW
                                                       : AbilitiesZoomContentArrangement::ABOVE;
        if (BattleIconTooltip* tooltip = v->tooltip.get())
            tooltip->changeArrangement(v->tooltipArrangement);
    }
}

// The upkeep icons are those on the left side. With none there the result is nullopt, not an empty
// list.
std::optional<std::vector<StatusIconView*>> CardBattleRefs::getUpkeepIcons() const {
    std::vector<StatusIconView*> out;
    for (const auto& v : statusIconViews)
        if (StatusIconView* view = v.get();
            view && view->status.getPosition() == StatusIconPosition::LEFT)
            out.push_back(view);
    if (out.empty())
        return std::nullopt;
    return out;
}

// A shield status based on execution time does not count; the first other one in list order is
// returned.
StatusIconView* CardBattleRefs::getShieldIcon() const {
    for (const auto& v : statusIconViews)
        if (StatusIconView* view = v.get();
            view && !view->status.basedOnExecutionTime() &&
            view->status.templateName == AbilityTemplateName::SHIELD)
            return view;
    return nullptr;
}

// Where icons overlap, the first in list order wins, whatever is drawn on top.
StatusIconView* CardBattleRefs::getStatusIconAtPointerPosition(engine::Vector2 pointer) const {
    for (const auto& v : statusIconViews) {
        StatusIconView* view = v.get();
        auto* rect = view ? view->gameObject().rectTransform() : nullptr;
        if (rect && GeneralUtility::isPointerInside(*rect, pointer))
            return view;
    }
    return nullptr;
}

// Refreshes the effects like the icons, but without reuse: an effect no record matches is removed,
// and a record without an effect plays a new one. Afterwards the drop zone and the evade effect
// are brought into line. Null records leave everything as it is, an empty list removes all
// effects.
void CardBattleRefs::SetStatusEffects(CardBattleView* battleView,
                                      const std::vector<StatusEffect>* records,
                                      const CardInstanceAttack* cardAttack) {
    if (!effectsParent || !records)
        return;
    std::vector<engine::Ref<BattleEffect>> old;
    std::vector<engine::Ref<BattleEffect>> next;
    const auto setAside = keepMatching(
        statusEffects, *records, old, next,
        [](const BattleEffect& e, const StatusEffect& r) { return e.matches(r); },
        [](BattleEffect&, const StatusEffect&) {});
    for (auto& e : old)
        e->removeFromCard();
    for (const StatusEffect* record : setAside) {
        BattleEffect* effect =
            battleView ? battleView->playStatusEffect(*record, *this, currentLayer) : nullptr;
        // A record whose effect could not be created is not stored, so the next refresh finds no
        // match and tries it again. Without a battle view this happens to each new record.
        if (effect)
            next.push_back(effect);
        else if (!UiHooks::current().autotestingWithoutVfx())
            Logger::warn(*this, "Could not instantiate Battle Effect for Status Effect {0}",
                         LogColor::RED, std::string(enumName(record->templateName)));
    }
    statusEffects = std::move(next);
    if (iDraggable) {
        if (DropZone* zone = iDraggable->currentZone()) {
            // Flying takes a zone that can fly, a card with flight and a FLIGHT effect on the
            // card, so the new list must be in place first. Otherwise false is passed on, which
            // also ends an earlier flight.
            bool flying = false;
            if (cardAttack && zone->canFly() && cardAttack->HasFlight())
                flying = std::any_of(statusEffects.begin(), statusEffects.end(), [](const auto& e) {
                    return e && e->matches(AbilityTemplateName::FLIGHT);
                });
            zone->setFlying(flying);
        }
        // Evade is set on the draggable's card object, which need not be this view.
        if (cardAttack)
            if (CardBattleRefs* object = iDraggable->cardObject())
                if (BattleCardEffects* cardEffects = object->effects.get())
                    cardEffects->SetEvade(cardAttack->HasEvade());
    }
}

void CardBattleRefs::moveOneShotEffectsToDragPanel(engine::GameObject* dragPanel) {
    engine::GameObject* parent = effectsParent.get();
    if (!parent || !dragPanel)
        return;
    for (engine::GameObject* child : parent->children()) {
        auto* effect = child->getComponent<BattleEffect>();
        // Inactive, persistent and finished effects stay with the card; the one-shot effects still
        // playing move on.
        if (!child->activeSelf() || !effect || effect->persistent || !effect->isAlive())
            continue;
        // Keeping the world position lets the effect play on where it was, although its parent
        // changes.
        child->setParent(dragPanel, true);
        effect->setupForBattleViewLayer(BattleViewLayer::DRAG_PANEL);
    }
}

// Takes persistent effects too, unlike moveOneShotEffectsToDragPanel.
void CardBattleRefs::hideRemainingVFX() {
    if (engine::GameObject* parent = effectsParent.get())
        for (engine::GameObject* child : parent->children())
            if (auto* effect = child->getComponent<BattleEffect>(); effect && child->activeSelf())
                effect->removeFromCard();
}

// Moves all parts of the view to one layer, with fixed offsets around it: for layer 20 the image
// canvas sorts at 18 and the left icons at 22. Layer NONE puts the image back under its parent
// without a canvas and leaves effects and icons alone. Without an image canvas the parts are
// skipped, but the layer is still stored.
void CardBattleRefs::updateBattleViewLayer(int viewLayer) {
    if (engine::Canvas* canvas = imageCanvas.get()) {
        if (viewLayer != BattleViewLayer::NONE) {
            if (engine::Image* mask = imageMask.get())
                mask->gameObject().setParent(&canvas->gameObject(), false);
            if (engine::GameObject* parent = effectsParent.get())
                for (engine::GameObject* child : parent->children())
                    if (auto* effect = child->getComponent<BattleEffect>())
                        effect->setupForBattleViewLayer(viewLayer);
            updateLeftIconsLayer(viewLayer);
            for (auto& v : statusIconViews)
                if (v)
                    v->setupForBattleViewLayer(viewLayer);
            if (rarityRefs)
                rarityRefs->setEffectsLayer(viewLayer);
        } else if (engine::Image* mask = imageMask.get(); mask && imageNoCanvas) {
            mask->gameObject().setParent(imageNoCanvas.get(), false);
        }
        canvas->sortingOrder = viewLayer - 2;
        canvas->overrideSorting = true;
    }
    // SetStatusIcons and SetStatusEffects pass this on to what they create later, and
    // raiseOverBoard sorts by it.
    currentLayer = viewLayer;
    if (engine::Canvas* body = bodyCanvas.get()) {
        // Below the drag panel the view belongs to the board and loses its own canvas; from there
        // upwards the canvas follows the layer.
        if (viewLayer < BattleViewLayer::DRAG_PANEL)
            lowerOntoBoard();
        else
            body->sortingOrder = viewLayer + BODY_ORDER;
    }
}

void CardBattleRefs::raiseOverBoard() {
    // Outside every canvas it would become a root canvas, fitted to the screen.
    const engine::GameObject* parent = gameObject().parent();
    if (!parent || !parent->getComponentInParent<engine::Canvas>(true))
        return;
    engine::Canvas* body = bodyCanvas.get();
    // Calling this again on a raised view adds nothing and just renews the order from the current
    // layer.
    if (!body) {
        body = gameObject().addComponent<engine::Canvas>();
        bodyCanvas = body;
        // Its graphics stay under the pointer as they were on the board's canvas.
        bodyRaycaster = gameObject().addComponent<engine::GraphicRaycaster>();
    }
    body->overrideSorting = true;
    body->sortingOrder = currentLayer + BODY_ORDER;
}

void CardBattleRefs::lowerOntoBoard() {
    // Removed, not switched off: a lowered view is again the view it was before it flew.
    engine::Engine& engine = gameObject().engine();
    for (engine::Component* c : {static_cast<engine::Component*>(bodyCanvas.get()),
                                 static_cast<engine::Component*>(bodyRaycaster.get())})
        if (c) {
            // Switched off first, so that both stop acting at once, whenever the destruction
            // itself takes effect.
            c->setEnabled(false);
            engine.destroy(c);
        }
    // Cleared so that updateBattleViewLayer no longer sees a body canvas and the next raise builds
    // a new pair.
    bodyCanvas = nullptr;
    bodyRaycaster = nullptr;
}

void CardBattleRefs::setBattleViewLayer(engine::GameObject* object, int viewLayer) {
    if (object)
        if (auto* view = object->getComponent<CardBattleRefs>())
            view->updateBattleViewLayer(viewLayer);
}

// Indices 0 to 5 are spaced 10 layers apart, which leaves room for the offsets of -2 and +2: index
// 3 gives PLAYER_HAND_1 + 30. Index 6 has its own constant; anything else, negative numbers
// included, falls to PLAYER_HAND_8.
int CardBattleRefs::getEffectLayer(int handIndex) {
    if (handIndex >= 0 && handIndex <= 5)
        return BattleViewLayer::PLAYER_HAND_1 + 10 * handIndex;
    if (handIndex == 6)
        return BattleViewLayer::PLAYER_HAND_7;
    return BattleViewLayer::PLAYER_HAND_8;
}

int CardBattleRefs::updateBattleViewLayerForHandIndex(int index) {
    const int layer = getEffectLayer(index);
    updateBattleViewLayer(layer);
    return layer;
}

void CardBattleRefs::updateLeftIconsLayer(int viewLayer) {
    if (engine::Canvas* canvas = leftIconsCanvas.get()) {
        canvas->sortingOrder = viewLayer + 2;
        canvas->overrideSorting = true;
    }
}

void CardBattleRefs::replaceAssetsForSize(CardSize newAssetSize) {
    CardFactory* factory = CardFactory::instance();
    // Replicas mirror each other; the walk stops at the first view met twice.
    std::vector<CardBattleRefs*> seen;
    // With two views that point at each other, the walk handles this one, then its replica, and
    // stops on coming back.
    for (CardBattleRefs* view = this;
         view && std::find(seen.begin(), seen.end(), view) == seen.end();
         view = view->handReplica.get()) {
        seen.push_back(view);
        // The walk still moves on from a view that already has this size, as its replica may not.
        // Without a factory no size is recorded, so a later call can still do the change.
        if (newAssetSize == view->currentAssetSize || !factory)
            continue;
        view->currentAssetSize = newAssetSize;
        const CardAssetsTemplate& assets = factory->getAssetsTemplate(newAssetSize);
        const Card* card = view->cardDataInfo.get();
        // Null for a card without a known realm, and passed on as such to the setups below.
        const RealmSpritesTemplate* sprites = assets.getSpritesTemplate(card);
        if (view->statsRefs)
            view->statsRefs->setup(card, &assets, sprites, true);
        if (view->descriptionRefs)
            view->descriptionRefs->setup(card, &assets, sprites, true);
        if (view->topRefs)
            view->topRefs->setup(card, &assets, sprites, true);
        if (view->rarityRefs)
            view->rarityRefs->setup(card, &assets, sprites, true);
    }
}

void CardBattleRefs::SetParent(engine::GameObject* newParent, bool worldPositionStays) {
    gameObject().setParent(newParent, worldPositionStays);
}

void CardBattleRefs::moveCardContentUp(bool animated) {
    if (statsRefs)
        statsRefs->moveUp(animated, true);
}

void CardBattleRefs::moveCardContentDown(bool animated) {
    if (statsRefs)
        statsRefs->moveDown(animated, true);
}

void CardBattleRefs::lockCardContentDown() {
    if (statsRefs)
        statsRefs->lockDown();
}

void CardBattleRefs::onCardHiddenInsideBattleCardSelector() {
    if (rarityRefs)
        rarityRefs->hideRarityVFX();
}

void CardBattleRefs::onCardPresentedInsideBattleCardSelector() {
    if (rarityRefs)
        rarityRefs->showRarityVFX();
}

void CardBattleRefs::onPointerExit() {
    // Hides a highlight that the pointer raised and leaves one shown for another reason. The flag
    // is cleared either way.
    if (CardHighlight* h = highlight.get(); h && h->IsVisible() && mouseOverHighlight)
        h->Hide(false);
    mouseOverHighlight = false;
}

std::string CardBattleRefs::getLogName() const {
    return cardDataInfo ? cardDataInfo->name : std::string();
}

void CardBattleRefs::clearImage() {
    if (engine::Image* image = CardImage.get())
        image->setSprite(nullptr);
}

void CardBattleRefs::downloadImage() {
    // A champion with a skin other than the default takes its picture from the cosmetic, so no
    // path is given. Other cards load their own image, with an empty path if they have none.
    if (cosmetic && cardDataInfo && cardDataInfo->cardType == CardType::CHAMPION &&
        !cosmetic->isDefault()) {
        UiHooks::current().setCardSpriteNormal("", CardImage.get(), cosmetic.get());
        return;
    }
    const auto path = cardDataInfo ? cardDataInfo->image() : std::nullopt;
    CardFactory::downloadCardImage(CardSize::SMALL, path.value_or(""), CardImage.get());
}

// Lasts on an ally until the next SetStrength or SetHealth, which choose the colour afresh; on
// other cards those setters leave it in place.
void CardBattleRefs::recolorHealthAttack(engine::Color color) {
    if (CardStatsRefs* stats = statsRefs.get()) {
        if (stats->attack)
            stats->attack->setColor(color);
        if (stats->health)
            stats->health->setColor(color);
    }
}

void CardBattleRefs::setComponentsAlpha(float value) {
    if (topRefs)
        topRefs->setAlpha(value);
}

void CardBattleRefs::onClearFinish() {
    if (CardTopRefs* top = topRefs.get())
        engine::Object::destroy(&top->gameObject());
}

void CardBattleRefs::enableDragging() {
    // The component is added on the first call and switched on again by later ones, so repeated
    // calls are harmless.
    if (!cardDraggable)
        cardDraggable = gameObject().getOrAddComponent<CardDraggable>();
    cardDraggable->setEnabled(true);
    cardDraggable->setCard(this);
}

}  // namespace qm
