/*
 * Plays a spell card onto a target slot in two stages. Execute prepares the card's view and either
 * starts the play animation or completes straight away. OnActionComplete then takes the card out
 * of its owner's library, calls ExecuteSpell to queue the rules commands, and clears up the views
 * before it reports the action finished. The first stage leaves cardView and needsToDissolve
 * behind for the second.
 */
#include "battle/flow/actions/action_cast_spell.h"

#include "battle/flow/battle_settings.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/rules_context.h"
#include "battle/flow/commands/run_ability_command.h"
#include "battle/flow/draw_service.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* LOG_PREFIX = "ActionCastSpell";
constexpr const char* NO_CARD = "Casting spell without a valid card.";
constexpr const char* NO_TARGET = "Casting spell without a valid target slot.";
}  // namespace

// The base class is built first and gets its own copy of spell, so moving the pointer into
// cardInstanceSpell afterwards leaves both holding the card. Moving it in the base call would
// leave this member null.
ActionCastSpell::ActionCastSpell(BattleFlowContext* controller, GameUser* player,
                                 std::shared_ptr<CardInstanceSpell> spell, CardSlotPtr cardSlot,
                                 bool byUser, bool slow)
    : ActionPlayCardBase(controller, player, spell, std::move(cardSlot)),
      cardInstanceSpell(std::move(spell)),
      castedByUser(byUser) {
    slowZoom = slow && !BattleSettings::autotesting();
}

std::string ActionCastSpell::ToString() const {
    return "ActionCastSpell " + (cardInstance ? cardInstance->ToString() : std::string("-")) +
           " -> " + (targetSlot ? targetSlot->ToString() : std::string("-"));
}

// The other side's spells animate unconditionally; only the local side leaves the choice to the
// base class.
bool ActionCastSpell::shouldAnimateToTarget() const {
    return isLocalSide(gameUser) ? ActionPlayCardBase::shouldAnimateToTarget() : true;
}

void ActionCastSpell::Execute() {
    // With no card there is nothing to move, so the action ends without passing through
    // OnActionComplete.
    if (!cardInstanceSpell || !cardInstanceSpell->card) {
        Logger::warn(LOG_PREFIX, NO_CARD);
        ActionFinished();
        return;
    }
    // A missing target still goes through completion, so the card leaves the hand; ExecuteSpell
    // then logs the same warning again and queues nothing.
    if (!targetSlot) {
        Logger::warn(LOG_PREFIX, NO_TARGET);
        completeOnce();
        return;
    }
    isCastingPlayer = isLocalSide(gameUser);
    const CardInstance& card = *cardInstanceSpell;
    if (battleView) {
        cardView = battleView->hasCardView(card.id);
        // An opponent's card may have no view yet, so one is created here and looked up again by
        // id.
        if (!cardView && !isCastingPlayer && battle()) {
            battleView->GetNewCard(card, battle()->getSlotSlotType(gameUser), 0, true, false);
            cardView = battleView->hasCardView(card.id);
        }
        if (cardView) {
            // Read before the card is moved to the drag panel, so it tells where the view was when
            // the cast began.
            needsToDissolve = battleView->isCardViewOnScreen(card.id);
            battleView->PutCardInDragPanel(card);
        }
    }
    // On this route completion is left to the animation, so nothing may finish the action here.
    if (shouldAnimateToTarget()) {
        startPlayAnimation();
        return;
    }
    // Without the animation the on-screen test no longer counts: a spell not cast by the user
    // dissolves, while a user's own spell gets its sound instead unless it is auto-targeted.
    needsToDissolve = !castedByUser;
    if (battleView)
        battleView->hideEmptyHandSlots(isCastingPlayer);
    completeOnce();
}

void ActionCastSpell::OnActionComplete() {
    GameInstance* instance = battle();
    BattleController* controller = battleControllerOf(battleController);
    if (cardInstanceSpell && gameUser) {
        // A spell cast from a revealed card stays where it is; only one played by the user is
        // removed.
        if (castedByUser)
            gameUser->RemoveLibraryCard(cardInstanceSpell.get());
        if (controller && instance && DrawService::shouldCycleCard(*instance, *cardInstanceSpell))
            DrawService::addCopyToGraveyard(*controller, *gameUser, cardInstanceSpell, true);
    }
    // Runs after the removal, so the effects are built against a hand that no longer holds a spell
    // the user played.
    ExecuteSpell();
    if (battleView && cardInstanceSpell) {
        const CardInstance& card = *cardInstanceSpell;
        // The position has to be saved while the view exists, since destroyCardView removes it a
        // few steps later.
        if (cardView)
            if (const auto place = battleView->cardViewPlace(card.id))
                battleView->updateLocationReference(BattleEffectLocation::LAST_CAST_POSITION,
                                                    *place);
        if (needsToDissolve)
            battleView->DissolveCard(card);
        else if (!card.isAutoTarget())
            battleView->playCardSound(card, "SPECIAL_ABILITY");
        if (cardView)
            battleView->destroyCardView(card.id);
        clearAnimationObjects();
        battleView->hideEmptyHandSlots(isLocalSide(gameUser));
        if (targetSlot)
            battleView->tutorialCardPlayed(card, *targetSlot);
    }
    if (controller && cardInstanceSpell)
        BattleTutorialHooks::current().cardPlayed(*controller, *cardInstanceSpell, targetSlot.get());
    ActionFinished();
}

// Checks card and target again because completion also arrives here when Execute found no target.
void ActionCastSpell::ExecuteSpell() {
    if (!cardInstanceSpell || !cardInstanceSpell->card) {
        Logger::warn(LOG_PREFIX, NO_CARD);
        return;
    }
    if (!targetSlot) {
        Logger::warn(LOG_PREFIX, NO_TARGET);
        return;
    }
    GameInstance* instance = battle();
    BattleController* controller = battleControllerOf(battleController);
    if (!instance || !controller || !gameUser)
        return;
    GameUser* enemy = instance->GetEnemy(gameUser);
    // Emptied before the effect commands are built, so targets left by an earlier play do not mix
    // with this one's.
    instance->affectedTargets.clear();
    if (castedByUser) {
        gameUser->setLastPlayed(cardInstanceSpell);
        instance->log.addMove(*controller, *cardInstanceSpell, *targetSlot, isLocalSide(gameUser));
    }
    if (enemy)
        enemy->setLastPlayed(nullptr);
    CommandList effects = AbilityLifeCycleController::GetCastableAbilityCommandsForSlot(
        *controller, ExecutionTime::IMMEDIATE, *instance, gameUser, enemy, *cardInstanceSpell,
        targetSlot);
    // Null entries are dropped so that only real commands reach the queue.
    std::erase(effects, nullptr);
    controller->InsertCommand(&effects, instance);
    if (!castedByUser)
        return;
    // At the tail: after the spell's effects and everything already waiting.
    const auto inPlay =
        std::make_shared<const RunAbilityCommand::IdList>(instance->getCardIdsInPlay());
    // The four triggers share one list of ids in play, taken at this point and not when each
    // trigger runs.
    const bool casterOfTurn = instance->IsUserOfTurn(*gameUser);
    CommandList triggers;
    // The comparison tells each trigger whether its side owns the turn. If the caster has the
    // turn, the friendly pair gets true and the enemy pair false; if not, true == false gives the
    // friendly pair false and false == false gives the enemy pair true.
    for (const auto& [time, casterSide] : {std::pair{ExecutionTime::CARD_PLAYED_FRIENDLY, true},
                                           std::pair{ExecutionTime::SPELL_PLAYED_FRIENDLY, true},
                                           std::pair{ExecutionTime::CARD_PLAYED_ENEMY, false},
                                           std::pair{ExecutionTime::SPELL_PLAYED_ENEMY, false}})
        triggers.push_back(std::make_shared<RunAbilityCommand>(*controller, time, instance,
                                                               casterSide == casterOfTurn, inPlay));
    controller->AddCommand(&triggers, instance);
}

}  // namespace qm
