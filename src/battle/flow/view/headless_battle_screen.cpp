/*
 * Plays the battle screen's part without drawing anything: each request becomes a line of text or
 * a stored value, and questions about views are answered from plain sets and maps. Most requests
 * go to the general log calls, while attacks, sounds and effects fill attackCalls, effectCalls and
 * effectsPlayed. Requests that report their end mostly pass through completeCall, which runs the
 * callback at once or some frames later on the host. Effects share playHeadlessEffect, which looks
 * up the pause in effectCatalogue and queues it on the flow's context. Log text is built in a
 * lambda handed to recorded, and callers then use the result as a string.
 */
#include "battle/flow/view/headless_battle_screen.h"

#include <algorithm>
#include <utility>

#include "battle/flow/actions/action_pause.h"
#include "battle/flow/actions/action_wait_for_targeted_vfx.h"
#include "battle/flow/battle_flow_context.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "engine/task.h"

namespace qm {

// Views are presumed to exist: an id never heard of counts as having one, and only ids in
// missingCardViews are denied. The query leaves no entry in calls.
bool HeadlessBattleScreen::hasCardView(const std::string& id) const {
    // Asked for every board card after every command.
    return !missingCardViews.contains(id);
}

// Logs first and calls back second, so that whatever the callback sets off is logged after the
// call that caused it. An empty callback ends the matter with the log entry.
void HeadlessBattleScreen::completeCall(std::string call, std::function<void()> onComplete) {
    calls.push_back(std::move(call));
    if (!onComplete)
        return;
    // Without a delay or without a host the callback runs inside the call, before the caller's
    // next statement. A delay of 3 frames with no host therefore still completes at once.
    if (callbackDelayFrames <= 0 || !host_) {
        onComplete();
        return;
    }
    // The frame count is copied when the task starts, so changing callbackDelayFrames later
    // affects only calls made after that.
    host_->startTask(
        [frames = callbackDelayFrames, done = std::move(onComplete)]() -> engine::Task {
            // With a count of 2 the task waits for two frames and calls back when it resumes from
            // the second.
            for (int i = 0; i < frames; ++i)
                co_await engine::nextFrame();
            done();
        });
}

void HeadlessBattleScreen::refreshBloodAbilities(const GameUser& gameUser) {
    calls.push_back(recorded(
        [&] { return "refreshBloodAbilities(" + std::to_string(gameUser.userId()) + ")"; }));
    // The user id is also kept as a number, in order and with repeats, without going through
    // recorded.
    bloodAbilityRefreshes.push_back(gameUser.userId());
}

void HeadlessBattleScreen::showToast(const std::string& message) {
    toasts.push_back(message);
    calls.push_back(recorded([&] { return "showToast(" + message + ")"; }));
}

// Joins two callbacks into one for completeCall, so the champion's removal and the end of the
// animation come after the same delay, always in that order.
void HeadlessBattleScreen::showDefeatAnimation(const std::string& kind,
                                               std::function<void()> onFinished,
                                               std::function<void()> onDestroyChampion) {
    // The champion vanishes during the animation, before its end.
    completeCall(recorded([&] { return "showDefeatAnimation(" + kind + ")"; }),
                 [destroy = std::move(onDestroyChampion), done = std::move(onFinished)] {
                     // The joined callback is never empty itself, so completeCall cannot filter
                     // out missing parts and each one has to be tested here.
                     if (destroy)
                         destroy();
                     if (done)
                         done();
                 });
}

void HeadlessBattleScreen::openResultView(const std::string& viewType,
                                          std::function<void()> onContinue) {
    calls.push_back(recorded([&] { return "openResultView(" + viewType + ")"; }));
    // The continuation is held rather than run: the flow stays at the result view until someone
    // calls resultViewContinue. Opening another view replaces the one held.
    resultViewContinue = std::move(onContinue);
}

// Card play.

namespace {
// Prefers the card id held by the slot and falls back to the slot number: a slot 3 holding "c7"
// gives "c7", and with no id it gives "3".
std::string slotText(const CardSlot& slot) {
    return slot.id.value_or(std::to_string(slot.slot));
}
std::string flag(bool b) {
    return b ? "true" : "false";
}
}  // namespace

// Two conditions must hold: the view has not been destroyed and its id is not listed in
// offScreenCardViews. A destroyed view is off screen even if that list does not name it.
bool HeadlessBattleScreen::isCardViewOnScreen(const std::string& id) const {
    return hasCardView(id) && std::find(offScreenCardViews.begin(), offScreenCardViews.end(), id) ==
                                  offScreenCardViews.end();
}

bool HeadlessBattleScreen::showPlayCardBack(const CardInstance& card, SlotType handArea,
                                            int handSlotIndex) {
    calls.push_back(recorded([&] {
        return "showPlayCardBack(" + card.id + ", " + std::string(enumName(handArea)) + ", " +
               std::to_string(handSlotIndex) + ")";
    }));
    // Success is reported whatever the card or hand slot, with no check that a view exists.
    return true;
}

void HeadlessBattleScreen::PutCardInDragPanel(const CardInstance& card) {
    calls.push_back(recorded([&] { return "PutCardInDragPanel(" + card.id + ")"; }));
}

// The unnamed float is neither logged nor used for timing; when onComplete runs depends on
// completeCall alone. The same holds for ApplyZoomIn.
void HeadlessBattleScreen::SetupBattleZoom(const CardInstance& card, bool cardBack, float,
                                           std::function<void()> onComplete) {
    completeCall(
        recorded([&] { return "SetupBattleZoom(" + card.id + ", " + flag(cardBack) + ")"; }),
        std::move(onComplete));
}

void HeadlessBattleScreen::releaseCardFromBack(const CardInstance& card) {
    calls.push_back(recorded([&] { return "releaseCardFromBack(" + card.id + ")"; }));
}

// Headless details end with their duration; a test holds them open through `detailsShown`.
void HeadlessBattleScreen::showCardDetails(const CardInstance& card, float) {
    calls.push_back(recorded([&] { return "showCardDetails(" + card.id + ")"; }));
}

// Clears the flag that showCardDetails leaves untouched, so details held open through it end here.
void HeadlessBattleScreen::hideCardDetails() {
    detailsShown = false;
    calls.push_back(recorded([&] { return "hideCardDetails()"; }));
}

void HeadlessBattleScreen::ApplyZoomIn(const CardInstance& card, const CardSlot& target,
                                       bool cardBack, float, std::function<void()> onComplete) {
    completeCall(recorded([&] {
                     return "ApplyZoomIn(" + card.id + ", " + slotText(target) + ", " +
                            flag(cardBack) + ")";
                 }),
                 std::move(onComplete));
}

void HeadlessBattleScreen::clearPlayAnimation(const CardInstance& card) {
    calls.push_back(recorded([&] { return "clearPlayAnimation(" + card.id + ")"; }));
}

void HeadlessBattleScreen::markCardViewInPlay(const CardInstance& card, const CardSlot& slot) {
    calls.push_back(
        recorded([&] { return "markCardViewInPlay(" + card.id + ", " + slotText(slot) + ")"; }));
}

// There is no callback to report the landing, so a caller learns nothing about when the drop ends;
// the two flags show up only in the log text.
void HeadlessBattleScreen::PlayDropMinionAnimation(const CardInstance& card, const CardSlot& slot,
                                                   SlotType slotType, bool createdNewCard,
                                                   bool doDrop) {
    calls.push_back(recorded([&] {
        return "PlayDropMinionAnimation(" + card.id + ", " + slotText(slot) + ", " +
               std::string(enumName(slotType)) + ", " + flag(createdNewCard) + ", " + flag(doDrop) +
               ")";
    }));
}

// Only logs: the view still counts as existing until destroyCardView is called for the card.
void HeadlessBattleScreen::DissolveCard(const CardInstance& card) {
    calls.push_back(recorded([&] { return "DissolveCard(" + card.id + ")"; }));
}

// From here on hasCardView denies the id, and with it isCardViewOnScreen, cardViewHasStats and the
// effects that need the card's view. Destroying the same id twice changes nothing more but is
// logged twice.
void HeadlessBattleScreen::destroyCardView(const std::string& id) {
    missingCardViews.insert(id);
    calls.push_back(recorded([&] { return "destroyCardView(" + id + ")"; }));
}

void HeadlessBattleScreen::playCardSound(const CardInstance& card, const std::string& category) {
    calls.push_back(recorded([&] { return "playCardSound(" + card.id + ", " + category + ")"; }));
}

// Keeps the latest place for each location. The log text names only the location, so the place
// itself has to be read from effectLocations.
void HeadlessBattleScreen::updateLocationReference(BattleEffectLocation location,
                                                   const CardViewPlace& place) {
    effectLocations[location] = place;
    calls.push_back(recorded(
        [&] { return "updateLocationReference(" + std::string(enumName(location)) + ")"; }));
}

void HeadlessBattleScreen::tutorialCardPlayed(const CardInstance& card, const CardSlot& slot) {
    calls.push_back(
        recorded([&] { return "tutorialCardPlayed(" + card.id + ", " + slotText(slot) + ")"; }));
}

// Leaves no entry in calls. Ids are collected only while keepRefreshedCards is set, one per
// refresh, so a card refreshed twice appears twice.
void HeadlessBattleScreen::refreshCardStatus(const CardInstance& card) {
    if (keepRefreshedCards)
        refreshedCards.push_back(card.id);
}

namespace {

std::string sideText(bool playerSide) {
    return playerSide ? "player" : "opponent";
}
// Joins area and index with a colon, so index 2 gives the area's enum name followed by ":2".
std::string zoneText(SlotType slotType, int slotIndex) {
    return std::string(enumName(slotType)) + ":" + std::to_string(slotIndex);
}

}  // namespace

// A side that was never entered counts as not activated. The lookup uses find because operator[]
// would insert an entry and is not available on a const map.
bool HeadlessBattleScreen::isVoidActivated(bool playerSide) const {
    const auto it = voidActivated.find(playerSide);
    return it != voidActivated.end() && it->second;
}

// Kept apart from activation, so a side can be activated and not yet opened.
bool HeadlessBattleScreen::isVoidOpened(bool playerSide) const {
    const auto it = voidOpened.find(playerSide);
    return it != voidOpened.end() && it->second;
}

// Activation takes effect at once, while opening follows only if voidOpensOnRequest is set.
// Otherwise isVoidActivated answers true and isVoidOpened keeps its earlier answer until
// voidOpened is changed elsewhere.
void HeadlessBattleScreen::closeCardHolderAndOpenVoid(bool playerSide) {
    calls.push_back(
        recorded([&] { return "closeCardHolderAndOpenVoid(" + sideText(playerSide) + ")"; }));
    voidActivated[playerSide] = true;
    if (voidOpensOnRequest)
        voidOpened[playerSide] = true;
}

// Both flags and the animation type are only written to the log: pause queues nothing here, and
// the callback's timing comes from completeCall.
void HeadlessBattleScreen::StartDrawCardAnimation(bool playerSide, const CardObject& card,
                                                  SlotType slotType, int slotIndex,
                                                  std::function<void()> onComplete,
                                                  bool scaleByTime, bool pause,
                                                  DrawAnimationType animationType) {
    completeCall(recorded([&] {
                     return "StartDrawCardAnimation(" + sideText(playerSide) + "," +
                            card.describe() + "," + zoneText(slotType, slotIndex) + "," +
                            flag(scaleByTime) + "," + flag(pause) + "," +
                            std::string(enumName(animationType)) + ")";
                 }),
                 std::move(onComplete));
}

// Changes no state, like parentToHandSlot and settleInHandSlot; the three steps can be told apart
// only by their names and order in calls.
void HeadlessBattleScreen::dropInHandSlot(const CardObject& cardView, SlotType slotType,
                                          int slotIndex) {
    calls.push_back(recorded([&] {
        return "dropInHandSlot(" + cardView.describe() + "," + zoneText(slotType, slotIndex) + ")";
    }));
}

void HeadlessBattleScreen::parentToHandSlot(const CardObject& object, SlotType slotType,
                                            int slotIndex) {
    calls.push_back(recorded([&] {
        return "parentToHandSlot(" + object.describe() + "," + zoneText(slotType, slotIndex) + ")";
    }));
}

void HeadlessBattleScreen::settleInHandSlot(const CardObject& object, SlotType slotType,
                                            int slotIndex) {
    calls.push_back(recorded([&] {
        return "settleInHandSlot(" + object.describe() + "," + zoneText(slotType, slotIndex) + ")";
    }));
}

void HeadlessBattleScreen::setCardBackTurned(const CardObject& cardBack) {
    calls.push_back(recorded([&] { return "setCardBackTurned(" + cardBack.describe() + ")"; }));
}

// --- attacks -----------------------------------------------------------------------------------

void HeadlessBattleScreen::StartCardAttackAnimation(const std::string& attackerId,
                                                    const std::vector<std::string>& targetIds,
                                                    std::function<void()> onHit,
                                                    std::function<void()> onComplete) {
    // Built once and kept in a variable because the same text goes into both attackCalls and
    // calls.
    std::string call = recorded([&] {
        std::string targets;
        // The comma goes before every id but the first, so targets "a" and "b" give "[a,b]" and an
        // empty list gives "[]".
        for (const auto& id : targetIds)
            targets += (targets.empty() ? "" : ",") + id;
        return "StartCardAttackAnimation(" + attackerId + ",[" + targets + "])";
    });
    // Entered before the hit, so effects and sounds that onHit plays follow their attack in
    // attackCalls.
    attackCalls.push_back(call);
    // The hit lands at once even when callbackDelayFrames delays onComplete. It also comes before
    // completeCall, so anything onHit adds to calls stands ahead of the attack's own entry there.
    if (onHit)
        onHit();
    completeCall(std::move(call), std::move(onComplete));
}

// Logged with the attacks rather than in effectCalls. It does not consult effectCatalogue and
// queues no pause, unlike the effects that go through playHeadlessEffect.
void HeadlessBattleScreen::playEffectPointingTowards(const std::string& effectPath,
                                                     const std::string& cardId,
                                                     const std::string& towardsCardId, int layer) {
    attackCalls.push_back(recorded([&] {
        return "playEffectPointingTowards(" + effectPath + "," + cardId + "," + towardsCardId +
               "," + std::to_string(layer) + ")";
    }));
    effectsPlayed.push_back(effectPath);
}

// Only paths entered in reachEffects have a reach effect; any other path gives nullopt.
std::optional<ReachAttackEffect> HeadlessBattleScreen::reachAttackEffect(
    const std::string& effectPath) const {
    const auto found = reachEffects.find(effectPath);
    if (found == reachEffects.end())
        return std::nullopt;
    return found->second;
}

// A target slot without a card id is written as an empty field, not as its number as slotText
// would do. The side reads "player" or "enemy" here, where other entries say "opponent".
void HeadlessBattleScreen::playReachTargetEffect(const std::string& effectPath,
                                                 const std::string& ownerId, const CardSlot& target,
                                                 int layer, bool attackerIsPlayer) {
    attackCalls.push_back(recorded([&] {
        return "playReachTargetEffect(" + effectPath + "," + ownerId + "," +
               target.id.value_or("") + "," + std::to_string(layer) + "," +
               (attackerIsPlayer ? "player" : "enemy") + ")";
    }));
    effectsPlayed.push_back(effectPath);
}

// Sounds share attackCalls with the attacks, which keeps their order relative to hits, but they do
// not count in effectsPlayed.
void HeadlessBattleScreen::PlaySFXClip(const std::string& clipName, SFXCategory category) {
    attackCalls.push_back(recorded(
        [&] { return "PlaySFXClip(" + clipName + "," + std::string(enumName(category)) + ")"; }));
}

// --- state and effect actions --------------------------------------------------------------------

namespace {

const char* widgetName(BattleWidget widget) {
    switch (widget) {
        case BattleWidget::MANA_ICON:
            return "MANA_ICON";
        case BattleWidget::BLOOD_ICON:
            return "BLOOD_ICON";
        case BattleWidget::CARD_PILE:
            return "CARD_PILE";
    }
    // Reached only for a value that none of the cases names.
    return "?";
}

std::string sideName(bool isPlayer) {
    return isPlayer ? "player" : "opponent";
}

}  // namespace

// A view has stats unless its id is listed in viewsWithoutStats; a destroyed view never has them.
bool HeadlessBattleScreen::cardViewHasStats(const std::string& cardId) const {
    return hasCardView(cardId) && std::find(viewsWithoutStats.begin(), viewsWithoutStats.end(),
                                            cardId) == viewsWithoutStats.end();
}

// A card without an entry in cardLayers is taken to lie on the field, layer 105. Whether its view
// still exists is not checked.
int HeadlessBattleScreen::cardViewLayer(const std::string& cardId) const {
    auto it = cardLayers.find(cardId);
    return it == cardLayers.end() ? BattleViewLayer::FIELD : it->second;
}

// Gives one icon per attached ability, in the order they are attached, and skips null entries.
std::vector<StatusIcon> HeadlessBattleScreen::GetIconsForCard(const CardInstance& card) {
    std::vector<StatusIcon> icons;
    for (const auto& ability : card.attachedAbilities)
        if (ability)
            icons.push_back({.abilityId = ability->id, .name = ability->ToString()});
    return icons;
}

// Empty when visual effects are switched off or when the card is not a CardInstanceAttack, since
// the states below are fields of that type. The user argument is not used.
std::vector<std::string> HeadlessBattleScreen::GetEffectsForCard(const CardInstance& card,
                                                                 const GameUser*) {
    std::vector<std::string> effects;
    const auto* fighter = dynamic_cast<const CardInstanceAttack*>(&card);
    if (!visualEffectsEnabled || !fighter)
        return effects;
    // The table's order is the order of the result. A frozen card with absorbCurrent 2 gives
    // "frozen", "shield"; with absorbCurrent 0 the shield is left out.
    const std::pair<bool, const char*> flags[] = {{fighter->frozen, "frozen"},
                                                  {fighter->stealth, "stealth"},
                                                  {fighter->protect, "protect"},
                                                  {fighter->invulnerable, "invulnerable"},
                                                  {fighter->absorbCurrent > 0, "shield"},
                                                  {fighter->weakened, "weakened"},
                                                  {fighter->corrupted, "corrupted"},
                                                  {fighter->veiled, "veiled"}};
    for (const auto& [set, name] : flags)
        if (set)
            effects.emplace_back(name);
    return effects;
}

// Common end of the effect methods, which check their own conditions first: once here, the effect
// is always recorded and a value is always returned.
std::optional<PlayedEffect> HeadlessBattleScreen::playHeadlessEffect(BattleFlowContext* controller,
                                                                     const std::string& effectPath,
                                                                     std::string call,
                                                                     bool queuePause,
                                                                     bool pauseAtHead) {
    effectsPlayed.push_back(effectPath);
    effectCalls.push_back(std::move(call));
    const auto it = effectCatalogue.find(effectPath);
    PlayedEffect played;
    played.effectPath = effectPath;
    // A path missing from the catalogue still plays, with the defaults of PlayedEffect.
    if (it != effectCatalogue.end()) {
        played.pause = it->second.pause;
        played.onlyPauseForLast = it->second.onlyPauseForLast;
    }
    // The pause is queued only if the caller asks for it, but the returned effect carries its
    // pause either way.
    if (queuePause)
        queueEffectPause(controller, played.pause, pauseAtHead);
    return played;
}

// Without a view that has stats it gives nullopt before anything is recorded, so neither a log
// entry nor a pause results. Any icon other than ATTACK is logged as HEALTH.
std::optional<PlayedEffect> HeadlessBattleScreen::playEffectAtCardIcon(
    BattleFlowContext* controller, const std::string& effectPath, const std::string& cardId,
    CardStatIcon icon, bool insertPause, int layer) {
    if (!cardViewHasStats(cardId))
        return std::nullopt;
    return playHeadlessEffect(controller, effectPath, recorded([&] {
                                  return "playEffectAtCardIcon(" + effectPath + ", " + cardId +
                                         ", " +
                                         (icon == CardStatIcon::ATTACK ? "ATTACK" : "HEALTH") +
                                         ", " + std::to_string(layer) + ")";
                              }),
                              true, insertPause);
}

// Has no condition to check, because the place is a widget of one side and not a card's view.
std::optional<PlayedEffect> HeadlessBattleScreen::playEffectAtWidget(BattleFlowContext* controller,
                                                                     const std::string& effectPath,
                                                                     BattleWidget widget,
                                                                     bool isPlayer,
                                                                     bool insertPause, int layer) {
    return playHeadlessEffect(controller, effectPath, recorded([&] {
                                  return "playEffectAtWidget(" + effectPath + ", " +
                                         widgetName(widget) + ", " + sideName(isPlayer) + ", " +
                                         std::to_string(layer) + ")";
                              }),
                              true, insertPause);
}

// An existing view is enough here, stats are not needed. The caller has no say over the pause: it
// is always requested, with pauseAtHead set.
std::optional<PlayedEffect> HeadlessBattleScreen::playEffectInCard(BattleFlowContext* controller,
                                                                   const std::string& effectPath,
                                                                   const std::string& cardId,
                                                                   int layer) {
    if (!hasCardView(cardId))
        return std::nullopt;
    return playHeadlessEffect(controller, effectPath, recorded([&] {
                                  return "playEffectInCard(" + effectPath + ", " + cardId + ", " +
                                         std::to_string(layer) + ")";
                              }),
                              true, true);
}

// Both slots must be given, otherwise nothing is recorded or queued. The catalogue is read here as
// well, because the travelling flag and the pause rule are needed besides what playHeadlessEffect
// looks up.
std::optional<PlayedEffect> HeadlessBattleScreen::playEffectInSlot(
    BattleFlowContext* controller, const std::string& effectPath, const std::string& ownerId,
    const std::shared_ptr<CardSlot>& source, const std::shared_ptr<CardSlot>& target,
    std::optional<int> abilityValue, bool insertPause, int layer, bool isLastFromGroup) {
    if (!source || !target)
        return std::nullopt;
    const auto spec = effectCatalogue.find(effectPath);
    const bool travelling = spec != effectCatalogue.end() && spec->second.travelling;
    const bool onlyForLast = spec != effectCatalogue.end() && spec->second.onlyPauseForLast;
    std::string call = recorded([&] {
        return "playEffectInSlot(" + effectPath + ", " + ownerId + ", " + source->ToString() +
               ", " + target->ToString() + ", " +
               (abilityValue ? std::to_string(*abilityValue) : std::string("none")) + ", " +
               std::to_string(layer) + ", " + (isLastFromGroup ? "last" : "member") + ")";
    });
    // Skips the pause only for a member that is not the last of a group whose effect pauses for
    // the last alone. Three such effects queue one pause, with the third; without onlyPauseForLast
    // each of the three queues its own.
    auto played = playHeadlessEffect(controller, effectPath, std::move(call),
                                     !(onlyForLast && !isLastFromGroup), insertPause);
    // Every travelling effect gets its own wait, even a group member whose pause was skipped. The
    // pause, if any, is queued before the wait.
    if (travelling) {
        auto effect = std::make_shared<TargetedBattleEffect>();
        // The list shares ownership, so the effect outlives this call and can be made to reach its
        // target later.
        travellingEffects.push_back(effect);
        queueWaitForTargetedVFX(controller, *effect);
        // Arrival comes after the wait is queued, so the flow gets the same actions whether the
        // effect travels instantly or not.
        if (travelsInstantly)
            effect->reachTarget();
    }
    return played;
}

void HeadlessBattleScreen::loadEffectsAsync(const CardInstance& card, bool isPlayerOwned,
                                            AssetAsyncLoadOperation& operation) {
    auto load = operation.addAsyncLoad();
    // If loads do not finish at once, the entry kept in effectLoads is the handle for finishing
    // this one later.
    load->finished = effectLoadsFinishAtOnce;
    effectLoads.push_back(load);
    effectCalls.push_back(recorded(
        [&] { return "loadEffectsAsync(" + card.id + ", " + sideName(isPlayerOwned) + ")"; }));
}

// Stores the values first, so a refresh of the available actions finds the new mana. Nothing is
// added to calls.
void HeadlessBattleScreen::UpdateChampionMana(const CardInstanceChampion& champion, bool isPlayer,
                                              int income, bool refreshActions) {
    mana[isPlayer] = champion.manaCurrent;
    // A negative income means no new value: with 3 stored, -1 leaves 3, while 0 overwrites it.
    if (income >= 0)
        manaIncome[isPlayer] = income;
    // Only the player's side triggers a refresh; the opponent's mana changes silently even with
    // refreshActions set.
    if (isPlayer && refreshActions)
        RefreshAvailableActions();
}

// The amount comes from the champion's skillCurrent. As with mana, it is stored before the
// refresh, which is made for the player's side only.
void HeadlessBattleScreen::UpdateChampionBlood(const CardInstanceChampion& champion, bool isPlayer,
                                               bool refreshActions) {
    blood[isPlayer] = champion.skillCurrent;
    if (isPlayer && refreshActions)
        RefreshAvailableActions();
}

// A side without an entry counts as showing its blood abilities.
bool HeadlessBattleScreen::AreBloodAbilitiesHidden(bool isPlayer) const {
    auto it = bloodAbilitiesHidden.find(isPlayer);
    return it != bloodAbilitiesHidden.end() && it->second;
}

void HeadlessBattleScreen::showBeginTurn(const GameUser& gameUser, std::function<void()> callback) {
    completeCall(
        recorded([&] { return "showBeginTurn(" + std::to_string(gameUser.userId()) + ")"; }),
        std::move(callback));
}

// Recorded only as a user id in upkeepShown, with no entry in calls and no callback to wait for.
void HeadlessBattleScreen::showUpkeepVFX(const GameUser& gameUser) {
    upkeepShown.push_back(gameUser.userId());
}

}  // namespace qm
