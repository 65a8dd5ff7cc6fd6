// The battle screen's effect and movement calls of the flow: the effects manager and the card
// animations do them on the object tree; each call is recorded as the headless screen records it
// (its completion given nothing to call), and a call whose objects the screen lacks completes as
// the headless screen completes it.
#include <algorithm>
#include <memory>

#include "battle/flow/battle_controller.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_instance.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_screen.h"
#include "battle/view/board/battle_card_back.h"
#include "battle/view/board/player_hand.h"
#include "battle/view/board/user_hand_base.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_slots.h"
#include "battle/view/battle_view_user_references.h"
#include "battle/view/effects/battle_card_fader.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "battle/view/effects/reach_attack_battle_effect.h"
#include "battle/view/effects/battle_view_animations.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/battle_effect.h"
#include "ui/card_battle_refs.h"
#include "ui/card_stats_refs.h"

namespace qm {

namespace {

// Turns the manager's result into the value the flow receives; null, when no effect came back,
// becomes nullopt. The pause settings are copied out, so the flow can go on using them whatever
// happens to the effect object.
std::optional<PlayedEffect> played(const BattleEffect* effect, const std::string& path) {
    if (!effect)
        return std::nullopt;
    return PlayedEffect{.effectPath = path, .pause = effect->pause,
                        .onlyPauseForLast = effect->onlyPauseForLast};
}

}  // namespace

// Resolves a handle of the flow to its object on screen. Card backs are asked first and card views
// second, and null comes back when neither knows the handle. Callers take null as the sign to
// leave the work to the headless screen or to skip it.
engine::GameObject* BattleScreen::objectOf(const CardObject& object) const {
    if (BattleCardBack* back = cardBacks.find(object))
        return &back->gameObject();
    CardBattleRefs* view = viewOf(object);
    return view ? &view->gameObject() : nullptr;
}

// Finds the object that stands for a movement's destination. A lookup that fails on the way, from
// missing references to an unknown slot, gives null, and RunAnimation then falls back to its
// headless version.
engine::GameObject* BattleScreen::placeOf(const CardOrigin& place) const {
    BattleViewReferences* r = refs.get();
    if (!r)
        return nullptr;
    switch (place.kind) {
        case CardOrigin::Kind::CardView:
            return objectOf(CardObject::view(place.id));
        case CardOrigin::Kind::DropZone: {
            // The id has to pass through the game state first: game instance to slot, then slot to
            // drop zone. Without a slot the zone lookup is skipped, since it needs a slot to
            // dereference.
            CardSlotPtr slot = gameInstance ? gameInstance->GetCardSlot(place.id) : nullptr;
            BattleDropZone* zone = slot && slots ? slots->GetDropZone(*slot) : nullptr;
            return zone ? &zone->gameObject() : nullptr;
        }
        case CardOrigin::Kind::LocationReference: {
            BattleEffectsManager* m = r->effectsManager.get();
            return m ? m->getLocationReference(static_cast<BattleEffectLocation>(place.location))
                     : nullptr;
        }
        case CardOrigin::Kind::CardPile: {
            BattleViewUserReferences* side = r->getUserRefs(place.playerSide);
            return side ? side->pile.get() : nullptr;
        }
        case CardOrigin::Kind::ChampionSlot:
            return slots ? slots->getChampionSlotTransform(place.playerSide) : nullptr;
        // A place of no kind has no object, so it ends in the same null as a failed lookup.
        case CardOrigin::Kind::None:
            break;
    }
    return nullptr;
}

// --- effects -------------------------------------------------------------------------------------

std::optional<PlayedEffect> BattleScreen::playEffectAtCardIcon(BattleFlowContext* controller,
                                                               const std::string& effectPath,
                                                               const std::string& cardId,
                                                               CardStatIcon icon, bool insertPause,
                                                               int layer) {
    BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr;
    CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(cardId) : nullptr;
    CardStatsRefs* stats = view ? view->statsRefs.get() : nullptr;
    // A view without stats references takes the headless path too, although the view itself was
    // found. This return comes before the push below, so on this path the recording is left to the
    // headless call.
    if (!m || !stats)
        return HeadlessBattleScreen::playEffectAtCardIcon(controller, effectPath, cardId, icon,
                                                          insertPause, layer);
    effectsPlayed.push_back(effectPath);
    // The whole card is the default target and is narrowed only if the wanted icon exists. ATTACK
    // with an attack icon plays on that icon; ATTACK without one, or an icon other than ATTACK and
    // HEALTH, plays on the card.
    engine::GameObject* target = &view->gameObject();
    if (icon == CardStatIcon::ATTACK && stats->attackIcon)
        target = &stats->attackIcon->gameObject();
    else if (icon == CardStatIcon::HEALTH && stats->health)
        target = &stats->health->gameObject();
    return played(m->playEffectAtPosition(controller, effectPath, target, insertPause, layer),
                  effectPath);
}

// Follows the same pattern as playEffectAtCardIcon, with the target looked up by widget and side.
// If this screen has no object for the widget, the headless screen supplies the result the flow
// gets.
std::optional<PlayedEffect> BattleScreen::playEffectAtWidget(BattleFlowContext* controller,
                                                             const std::string& effectPath,
                                                             BattleWidget widget, bool isPlayer,
                                                             bool insertPause, int layer) {
    BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr;
    engine::GameObject* target = refs ? refs->getBattleWidgetRectTransform(widget, isPlayer) : nullptr;
    if (!m || !target)
        return HeadlessBattleScreen::playEffectAtWidget(controller, effectPath, widget, isPlayer,
                                                        insertPause, layer);
    effectsPlayed.push_back(effectPath);
    return played(m->playEffectAtPosition(controller, effectPath, target, insertPause, layer),
                  effectPath);
}

// Hands the manager the card view itself rather than a target object. It needs no stats
// references, so a view that playEffectAtCardIcon leaves to the headless screen can still play its
// effect here.
std::optional<PlayedEffect> BattleScreen::playEffectInCard(BattleFlowContext* controller,
                                                           const std::string& effectPath,
                                                           const std::string& cardId, int layer) {
    BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr;
    CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(cardId) : nullptr;
    if (!m || !view)
        return HeadlessBattleScreen::playEffectInCard(controller, effectPath, cardId, layer);
    effectsPlayed.push_back(effectPath);
    return played(m->playEffectInCard(controller, effectPath, view, layer), effectPath);
}

// Needs only the manager. The slots are not checked here and go on as raw pointers, null if the
// shared pointer is empty, so ownership stays with the caller.
std::optional<PlayedEffect> BattleScreen::playEffectInSlot(
    BattleFlowContext* controller, const std::string& effectPath, const std::string& ownerId,
    const std::shared_ptr<CardSlot>& source, const std::shared_ptr<CardSlot>& target,
    std::optional<int> abilityValue, bool insertPause, int layer, bool isLastFromGroup) {
    BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr;
    if (!m)
        return HeadlessBattleScreen::playEffectInSlot(controller, effectPath, ownerId, source,
                                                      target, abilityValue, insertPause, layer,
                                                      isLastFromGroup);
    effectsPlayed.push_back(effectPath);
    return played(m->playEffectInSlot(controller, effectPath, ownerId, source.get(), target.get(),
                                      abilityValue, insertPause, layer, isLastFromGroup),
                  effectPath);
}

// Plays the effect in the first card and turns it from that card's position towards the second's.
// Recording can come first on every path, because there is no completion that might run twice and
// no result to choose.
void BattleScreen::playEffectPointingTowards(const std::string& effectPath,
                                             const std::string& cardId,
                                             const std::string& towardsCardId, int layer) {
    HeadlessBattleScreen::playEffectPointingTowards(effectPath, cardId, towardsCardId, layer);
    BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr;
    CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(cardId) : nullptr;
    CardBattleRefs* towards = cards ? cards->GetCardViewByInstanceId(towardsCardId) : nullptr;
    if (!m || !view)
        return;
    // If the second card has no view, the effect still plays and is only left unturned.
    if (BattleEffect* e = m->playEffectInCard(battleController, effectPath, view, layer); e && towards)
        e->pointTowards(view->transform().position(), towards->transform().position());
}

// Tells which effects a reach attack plays on its main, left and right targets. What the headless
// screen lists wins; only a path it does not know is looked up among the effects the manager
// holds. Such an effect must therefore be in that list and active at the time of the call.
std::optional<ReachAttackEffect> BattleScreen::reachAttackEffect(
    const std::string& effectPath) const {
    if (std::optional<ReachAttackEffect> listed = HeadlessBattleScreen::reachAttackEffect(effectPath))
        return listed;
    const BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr;
    if (!m)
        return std::nullopt;
    // The paths are formatted with both values of the flag and joined, so an effect matches under
    // either form. Their order has no bearing, as the list is only searched for membership.
    std::vector<std::string> names = BattleEffectsManager::getFormattedPaths(&effectPath, true);
    for (std::string& name : BattleEffectsManager::getFormattedPaths(&effectPath, false))
        names.push_back(std::move(name));
    // Walking from the back means that, of several matches, the one nearest the end of the list is
    // taken: with matches at positions 1 and 4, the one at 4 answers.
    for (auto it = m->allEffects.rbegin(); it != m->allEffects.rend(); ++it) {
        // Null entries and effects of other types both come out of the cast as null and are
        // skipped. An inactive match is passed over as well.
        const auto* reach = dynamic_cast<const ReachAttackBattleEffect*>(it->get());
        if (reach && reach->gameObject().activeSelf() &&
            std::find(names.begin(), names.end(), reach->effectPath) != names.end())
            return ReachAttackEffect{reach->mainTargetEffect, reach->leftTargetEffect,
                                     reach->rightTargetEffect};
    }
    return std::nullopt;
}

// The struck slot is given as both source and target, with no ability value and as the last of its
// group. The effect is turned only if it is flagged for that, and the direction follows the
// attacker's side, not the slot's.
void BattleScreen::playReachTargetEffect(const std::string& effectPath, const std::string& ownerId,
                                         const CardSlot& target, int layer,
                                         bool attackerIsPlayer) {
    HeadlessBattleScreen::playReachTargetEffect(effectPath, ownerId, target, layer,
                                                attackerIsPlayer);
    if (BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr)
        if (BattleEffect* e = m->playEffectInSlot(battleController, effectPath, ownerId, &target,
                                                  &target, {}, true, layer, true);
            e && e->rotateForEnemy)
            e->setRotated(attackerIsPlayer, false);
}

// Works on whatever objectOf can resolve, so a card back can carry an effect as well as a card
// view. With no object the call is only recorded.
void BattleScreen::playEffectOn(const CardObject& object, const std::string& effectPath,
                                int layer) {
    HeadlessBattleScreen::playEffectOn(object, effectPath, layer);
    if (BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr)
        if (engine::GameObject* o = objectOf(object))
            m->playEffectInTransform(battleController, effectPath, o, layer, true);
}

// The manager is needed only for showing the number; the hit is recorded without one too.
void BattleScreen::showDamageHit(int amount, const CardSlot& slot) {
    HeadlessBattleScreen::showDamageHit(amount, slot);
    if (BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr)
        m->showDamageHit(amount, slot);
}

namespace {

// A plain copy: a new instance would take the battle's next instance id.
std::shared_ptr<AbilityInstance> abilityCopy(const AbilityInstance* ability) {
    return ability ? std::make_shared<AbilityInstance>(*ability) : nullptr;
}

}  // namespace

// Chooses the instance the discard effect will hold: the one its view shows, else the known card
// with that id, else a clone of the argument. It returns shared ownership because the caller's
// reference may not last as long as the effect.
std::shared_ptr<CardInstance> BattleScreen::discardedCard(const CardObject& object,
                                                          const CardInstance& card) const {
    if (CardBattleRefs* view = viewOf(object); view && view->cardInstance)
        return view->cardInstance;
    if (auto known = findCard(card.id))
        return known;
    return card.Clone();
}

// Discards a card view or a card back. onFinish goes to exactly one receiver: the headless screen
// when the manager or the object is missing, otherwise the manager.
void BattleScreen::discardImmediate(const CardObject& object, const CardInstance& card,
                                    const AbilityInstance* ability,
                                    std::function<void()> onFinish) {
    BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr;
    engine::GameObject* target = objectOf(object);
    if (!m || !target) {
        HeadlessBattleScreen::discardImmediate(object, card, ability, std::move(onFinish));
        return;
    }
    // The empty function keeps onFinish out of the recording. Moving it in here would leave
    // nothing to hand to the manager below.
    HeadlessBattleScreen::discardImmediate(object, card, ability, {});
    // Must come before forgetDiscarded, while the view that holds the instance can still be looked
    // up.
    auto discarded = discardedCard(object, card);
    forgetDiscarded(object);
    // The target was resolved before its handle was forgotten and is used directly from here on.
    // The ability goes along as a copy, so the manager does not depend on the caller's pointer
    // staying valid.
    m->discardImmediate(*target, std::move(discarded), abilityCopy(ability), std::move(onFinish));
}

// Variant for card views only and without a completion, which is why it can record first. A handle
// that resolves to no view is recorded and nothing more.
void BattleScreen::discardCard(const CardObject& cardView, const CardInstance& card,
                               const AbilityInstance* ability) {
    HeadlessBattleScreen::discardCard(cardView, card, ability);
    BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr;
    CardBattleRefs* view = viewOf(cardView);
    if (!m || !view)
        return;
    // Any zoom of this card in the player's hand is stopped before the view is given over to the
    // discard. refs needs no check of its own here, since m could only be found through it.
    if (BattleViewUserReferences* player = refs->player.get())
        if (PlayerHand* hand = player->playerHand.get())
            hand->stopZoomingCard(card);
    auto discarded = discardedCard(cardView, card);
    forgetDiscarded(cardView);
    m->discardCard(*view, std::move(discarded), abilityCopy(ability));
}

// Counterpart of discardCard for card backs: the object comes from the card back registry and no
// hand zoom has to be stopped.
void BattleScreen::discardCardBack(const CardObject& cardBack, const CardInstance& card,
                                   const AbilityInstance* ability) {
    HeadlessBattleScreen::discardCardBack(cardBack, card, ability);
    BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr;
    BattleCardBack* back = cardBacks.find(cardBack);
    if (!m || !back)
        return;
    // The back was looked up beforehand and is still used after this line, so remove must only
    // unregister it and not destroy it.
    cardBacks.remove(cardBack);
    m->discardCardBack(*back, discardedCard(cardBack, card), abilityCopy(ability));
}

// Differs from discardImmediate in leaving the registries alone: forgetDiscarded is not called, so
// this method does not stop the object from being found by its handle afterwards. The callback
// again goes to one receiver only.
void BattleScreen::fakeDiscardCard(const CardObject& object, const CardInstance& card,
                                   const AbilityInstance* ability,
                                   std::function<void()> callback) {
    BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr;
    engine::GameObject* target = objectOf(object);
    if (!m || !target) {
        HeadlessBattleScreen::fakeDiscardCard(object, card, ability, std::move(callback));
        return;
    }
    HeadlessBattleScreen::fakeDiscardCard(object, card, ability, {});
    m->fakeDiscardCard(*target, discardedCard(object, card), abilityCopy(ability),
                       std::move(callback));
}

// A view is cleared by its card id, a back by its whole handle. Callers must already have fetched
// the object and the card instance, as a lookup after this may find neither.
void BattleScreen::forgetDiscarded(const CardObject& object) {
    // The discard destroys the object at its end: the registries must not hand it out again.
    if (object.isView() && cards)
        cards->ClearCardViewByInstanceId(object.cardId, false);
    else
        cardBacks.remove(object);
}

// Passes position and local scale on to the manager member by member. A later RunAnimation can
// name the same location as its destination, which placeOf resolves through the manager.
void BattleScreen::updateLocationReference(BattleEffectLocation location,
                                           const CardViewPlace& place) {
    HeadlessBattleScreen::updateLocationReference(location, place);
    if (BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr)
        m->updateLocationReference(
            location, {place.position.x, place.position.y, place.position.z},
            {place.localScale.x, place.localScale.y, place.localScale.z});
}

void BattleScreen::moveAllVFXToSharedCache() {
    // Recorded as the headless screen records it; its inline push trips a false array-bounds
    // warning of g++ 12 when inlined here.
    static const std::string record = "moveAllVFXToSharedCache()";
    // Comes before the manager check, so the call is on record even when there is no manager to
    // carry it out.
    calls.push_back(record);
    if (BattleEffectsManager* m = refs ? refs->effectsManager.get() : nullptr)
        m->moveAllVFXToSharedCache();
}

// --- card movement -------------------------------------------------------------------------------

void BattleScreen::StartCardAttackAnimation(const std::string& attackerId,
                                            const std::vector<std::string>& targetIds,
                                            std::function<void()> onHit,
                                            std::function<void()> onComplete) {
    BattleViewAnimations* a = refs ? refs->animations.get() : nullptr;
    // The card registry is required along with the animations, because attacker and targets are
    // looked up in it. Both callbacks are moved away here, so the return must follow before they
    // could be used again.
    if (!a || !cards) {
        HeadlessBattleScreen::StartCardAttackAnimation(attackerId, targetIds, std::move(onHit),
                                                       std::move(onComplete));
        return;
    }
    HeadlessBattleScreen::StartCardAttackAnimation(attackerId, targetIds, {}, {});
    // Targets without a view are left out and the others keep their order. Ids A, B and C with no
    // view for B give the views of A and C, so positions in this list need not match those in
    // targetIds, and the list can be empty.
    std::vector<CardBattleRefs*> targets;
    for (const std::string& id : targetIds)
        if (CardBattleRefs* v = cards->GetCardViewByInstanceId(id))
            targets.push_back(v);
    // The list is local and goes over as a pointer, so the animations must copy whatever views
    // they need after this call returns.
    a->StartCardAttackAnimation(cards->GetCardViewByInstanceId(attackerId), &targets,
                                std::move(onHit), std::move(onComplete));
}

// Moves an object to a destination once animations, object and destination are all found. A
// destination of kind None resolves to null and so ends in the headless version, which then
// receives onComplete.
void BattleScreen::RunAnimation(const CardObject& object, const CardOrigin& destination,
                                std::function<void()> onComplete, float speedOverwrite,
                                float waitTime, bool resetScale) {
    BattleViewAnimations* a = refs ? refs->animations.get() : nullptr;
    engine::GameObject* target = objectOf(object);
    engine::GameObject* to = placeOf(destination);
    if (!a || !target || !to) {
        HeadlessBattleScreen::RunAnimation(object, destination, std::move(onComplete),
                                           speedOverwrite, waitTime, resetScale);
        return;
    }
    HeadlessBattleScreen::RunAnimation(object, destination, {}, speedOverwrite, waitTime,
                                       resetScale);
    // What goes over is the destination's position, not the object found there, so the animation
    // is given a point and no link to its target.
    a->RunAnimation(target, to->transform().position(), std::move(onComplete), speedOverwrite,
                    waitTime, resetScale);
}

// The two callbacks travel together: both go to the headless screen on the fallback path, or both
// are left empty in the record and go to the animations.
void BattleScreen::ZoomInCard(bool playerSide, const CardObject& cardView,
                              std::function<void()> onComplete, bool scaleByTime,
                              DrawAnimationType animationType,
                              std::function<void(float)> onUpdate) {
    BattleViewAnimations* a = refs ? refs->animations.get() : nullptr;
    engine::GameObject* target = objectOf(cardView);
    if (!a || !target) {
        HeadlessBattleScreen::ZoomInCard(playerSide, cardView, std::move(onComplete), scaleByTime,
                                         animationType, std::move(onUpdate));
        return;
    }
    HeadlessBattleScreen::ZoomInCard(playerSide, cardView, {}, scaleByTime, animationType, {});
    a->ZoomInCard(target, std::move(onComplete), scaleByTime, animationType, std::move(onUpdate));
}

// Slot type and index alone pick the drop zone; playerSide is only handed to the headless call. A
// missing zone is enough to send the whole call, with its completion, to the headless screen.
void BattleScreen::StartDrawCardAnimation(bool playerSide, const CardObject& card,
                                          SlotType slotType, int slotIndex,
                                          std::function<void()> onComplete, bool scaleByTime,
                                          bool pause, DrawAnimationType animationType) {
    BattleViewAnimations* a = refs ? refs->animations.get() : nullptr;
    engine::GameObject* target = objectOf(card);
    BattleDropZone* zone = slots ? slots->GetDropZone(slotType, slotIndex) : nullptr;
    if (!a || !target || !zone) {
        HeadlessBattleScreen::StartDrawCardAnimation(playerSide, card, slotType, slotIndex,
                                                     std::move(onComplete), scaleByTime, pause,
                                                     animationType);
        return;
    }
    HeadlessBattleScreen::StartDrawCardAnimation(playerSide, card, slotType, slotIndex, {},
                                                 scaleByTime, pause, animationType);
    // It flies from where it stands, opening its hand slot on the way.
    HandView* hand = handHolding(*zone);
    // A zone that belongs to no hand leaves hand null, and the animation then gets nullptr instead
    // of a prepared hand slot.
    a->StartDrawCardAnimation(target, target, &zone->gameObject(), std::move(onComplete),
                              scaleByTime, pause, animationType,
                              hand ? hand->prepareToDisplay(*zone) : nullptr);
}

// Has no completion to pass on, so it records first and then stops quietly if the animations or
// the card registry are missing.
void BattleScreen::PlayDropMinionAnimation(const CardInstance& card, const CardSlot& slot,
                                           SlotType slotType, bool createdNewCard, bool doDrop) {
    HeadlessBattleScreen::PlayDropMinionAnimation(card, slot, slotType, createdNewCard, doDrop);
    BattleViewAnimations* a = refs ? refs->animations.get() : nullptr;
    if (!a || !cards)
        return;
    // The view passed in may be null when the card has none yet. The code below works with the
    // returned view, which need not be the one looked up here.
    CardBattleRefs* view = a->PlayDropMinionAnimation(cards->GetCardViewByInstanceId(card.id),
                                                      slot, slotType, createdNewCard, doDrop);
    // Placing the view in its drop zone happens in this same call, as soon as the animation call
    // returns. If no view comes back or the slot has no zone, nothing is placed.
    if (view)
        if (BattleDropZone* zone = slots ? slots->GetDropZone(slot) : nullptr)
            zone->DropObject(view->gameObject());
}

// Moves an existing view to the zone of the slot. If the animations, the view or the zone is
// missing, the slide is recorded but nothing moves.
void BattleScreen::SlideMinionToSlot(const CardInstance& card, const CardSlot& slot) {
    HeadlessBattleScreen::SlideMinionToSlot(card, slot);
    BattleViewAnimations* a = refs ? refs->animations.get() : nullptr;
    CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(card.id) : nullptr;
    BattleDropZone* zone = slots ? slots->GetDropZone(slot) : nullptr;
    if (a && view && zone)
        a->SlideMinionToSlot(*view, zone->gameObject());
}

// --- card details --------------------------------------------------------------------------------

namespace {

// Looks the fader up on the overlay at each call rather than keeping a pointer. Null covers
// missing references, a missing overlay and an overlay without the component, so callers need a
// single check.
BattleCardFader* faderOf(const BattleViewReferences* refs) {
    engine::GameObject* overlay = refs ? refs->cardFader.get() : nullptr;
    return overlay ? overlay->getComponent<BattleCardFader>() : nullptr;
}

}  // namespace

// Showing the details needs both the fader and a view of the card, as the fader works on the
// view's object. Without either, only the headless screen knows of the request.
void BattleScreen::showCardDetails(const CardInstance& card, float duration) {
    HeadlessBattleScreen::showCardDetails(card, duration);
    BattleCardFader* fader = faderOf(refs.get());
    CardBattleRefs* view = cards ? cards->GetCardViewByInstanceId(card.id) : nullptr;
    if (fader && view)
        fader->showDetails(&view->gameObject(), duration, false);
}

// Needs no card: the fader hides whatever it shows, and without a fader the headless call is all
// that happens.
void BattleScreen::hideCardDetails() {
    HeadlessBattleScreen::hideCardDetails();
    if (BattleCardFader* fader = faderOf(refs.get()))
        fader->hide(false);
}

// Either source is enough for true. The headless answer covers requests that found no fader or
// view, and the fader's own answer counts even when the headless screen reports nothing.
bool BattleScreen::isShowingCardDetails() const {
    const BattleCardFader* fader = faderOf(refs.get());
    return HeadlessBattleScreen::isShowingCardDetails() || (fader && fader->isShowingDetails());
}

}  // namespace qm
