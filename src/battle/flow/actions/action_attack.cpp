/*
 * Plays one card's attack in three stages: the outcome is worked out in full, the view plays the
 * animation, and the results are applied from its callbacks. Execute checks the sides and the
 * attacker, then resolve fixes extra targets, spent shields and next health values while health
 * itself is untouched. The hit callback writes the health of the cards in `targets` and queues
 * triggers, deaths and further attacks. The end callback writes trample and retaliation damage and
 * completes the action. Without the needed card views both steps run at once, in the same order.
 */
#include "battle/flow/actions/action_attack.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "battle/flow/actions/action_heal.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/add_slot_attack_commands_command.h"
#include "battle/flow/commands/battle_rules_access.h"
#include "battle/flow/game_validation_controller.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/logger.h"
#include "core/services/numeric.h"

namespace qm {

namespace {

constexpr const char* kTag = "ActionAttack";

// Callers compute in 64 bits and come back through here, so a sum or difference beyond 32 bits is
// clamped instead of wrapping.
std::int32_t narrow(std::int64_t v) {
    return clampToInt<std::int32_t>(static_cast<double>(v));
}

// Null stands for three cases alike: no slot, an empty slot, and a card that is not a
// CardInstanceAttack.
std::shared_ptr<CardInstanceAttack> fighterIn(const CardSlotPtr& slot) {
    return slot ? std::dynamic_pointer_cast<CardInstanceAttack>(slot->card) : nullptr;
}

// The special animation of the card's ability with that template; empty without one.
std::string specialAnimationOf(const AbilityInstancePtr& ability) {
    return ability && ability->ability ? ability->ability->specialAnimation : std::string();
}

}  // namespace

// --- targets -----------------------------------------------------------------------------------

std::optional<ActionAttack::AttackTarget> ActionAttack::AttackTarget::GetAttackTarget(
    const CardSlotPtr& slot) {
    auto card = fighterIn(slot);
    if (!card)
        return std::nullopt;
    AttackTarget target;
    target.defenderSlot = slot;
    target.defenderCard = std::move(card);
    return target;
}

// Reads the strength at the moment of the call, so a strength change after resolve does not alter
// this attack.
void ActionAttack::AttackTarget::CalculateAttackValue(const CardInstanceAttack& attackerCard) {
    CalculateAttackValue(attackerCard, attackerCard.GetStrengthCurrent());
}

// Call it once per hit: the damage calculation spends the absorb shield, and a second call would
// meet a weaker one. Strength 5 against health 3 gives nextLife 0, damageDealt 3 and excessDamage
// 2. Strength 6 against absorb 4 and health 10 lets 2 through, so nextLife is 8 and nothing is in
// excess.
void ActionAttack::AttackTarget::CalculateAttackValue(const CardInstanceAttack& attackerCard,
                                                      std::int32_t damage) {
    if (!defenderCard)
        return;
    healthResult = HealthHandler::InflictDamageThroughShields(&attackerCard, *defenderCard, damage);
    const std::int64_t health = defenderCard->healthCurrent;
    const std::int64_t hit = healthResult.damage;
    nextLife = narrow(std::max<std::int64_t>(health - hit, 0));
    // The health really lost, not the size of the hit. Drain sums this value, and the
    // ATTACK_DAMAGE trigger needs it above zero.
    damageDealt = narrow(health - nextLife);
    excessDamage = narrow(std::max<std::int64_t>(hit - health, 0));
}

// --- construction ------------------------------------------------------------------------------

ActionAttack::ActionAttack(BattleFlowContext* battleController)
    : PlayableAction(battleController) {}

ActionAttack::ActionAttack(BattleFlowContext* battleController, GameUser* attackerSide,
                           GameUser* defenderSide, std::int32_t slotIndex, CardSlotPtr defenderAt,
                           bool free)
    : PlayableAction(battleController) {
    attacker = attackerSide;
    defender = defenderSide;
    attackerSlotIndex = slotIndex;
    defenderSlot = std::move(defenderAt);
    freeAttack = free;
    makeMainTarget();
}

// The flag is set even when the slot yields no target. Execute then does not build again and ends
// the action because mainTarget() is null.
void ActionAttack::makeMainTarget() {
    mainTargetMade_ = true;
    targets.clear();
    addAttackTarget(defenderSlot);
}

// Appends, so the main target stays first, which mainTarget() and the uses of `targets.front()`
// depend on. The push may move the vector's elements and invalidate references to them.
bool ActionAttack::addAttackTarget(const CardSlotPtr& slot) {
    auto target = AttackTarget::GetAttackTarget(slot);
    if (!target)
        return false;
    targets.push_back(std::move(*target));
    return true;
}

std::string ActionAttack::ToString() const {
    return "ActionAttack(" + std::to_string(attackerSlotIndex) + " -> " +
           (defenderSlot ? defenderSlot->id.value_or("?") : std::string("none")) +
           (freeAttack ? ", free" : "") + ")";
}

// --- play --------------------------------------------------------------------------------------

void ActionAttack::Execute() {
    if (auto* controller = dynamic_cast<BattleController*>(battleController))
        controller->SetBattleState(BattleState::STATE_ATTACK);
    // The rules' attack ability fills the carrier in after building it.
    if (!mainTargetMade_)
        makeMainTarget();
    if (!gameInstance && battleController)
        gameInstance = battleController->flowGameInstance();
    // An empty defender slot also ends here, through the null main target. The rules must be
    // present because resolve and createAfterHitActions dereference them without another check.
    if (!attacker || !defender || !mainTarget() || !gameInstance || !rulesOf(battleController)) {
        Logger::warn(kTag, "Missing game users to execute animation in ActionAttack.");
        finishOnce();
        return;
    }
    // A negative index is read as slot 0; one past the end gives a null slot, and the action
    // completes without an attack.
    const auto index = static_cast<std::size_t>(std::max(attackerSlotIndex, 0));
    attackerSlot = index < attacker->slots.size() ? attacker->slots[index] : nullptr;
    attackerCard = fighterIn(attackerSlot);
    if (!attackerCard) {
        finishOnce();
        return;
    }
    // A refused attack completes before any random draw, shield loss or change of attackCount.
    if (!attackerCard->canAttack()) {
        Logger::warn(kTag, "The card {0} can not attack. May be FREEZED?",
                     attackerCard->card ? attackerCard->card->name : attackerCard->id);
        finishOnce();
        return;
    }
    resolve();
    animate();
}

// Decides the whole outcome before anything is shown. It must run once per action, since it draws
// random numbers, spends shields and queues the drain heal.
void ActionAttack::resolve() {
    BattleContext& rules = *rulesOf(battleController);
    RNGGenerator* rng = rules.rng.get();
    AttackTarget& main = *mainTarget();

    // Zero, one or two draws, in this order on both sides of a server battle.
    if (attackerCard->missProbability > 0 && rng &&
        rng->range(0, 100) < attackerCard->missProbability) {
        // Leaving here keeps the shields unspent and rules out reach, trample, drain and
        // retaliation for this attack.
        attackerMissed = main.attackerMissed = true;
        return;
    }
    // Rolled only when the attack did not miss. A probability of zero takes no draw, so a changed
    // condition here would shift every later number of the generator.
    if (main.defenderCard->dodgeProbability > 0 && rng &&
        rng->range(0, 100) < main.defenderCard->dodgeProbability) {
        defenderDodged = main.defenderDodged = true;
        return;
    }

    // Slot, side and owner are copied out because adding neighbours may reallocate `targets` and
    // leave `main` dangling.
    const CardSlotPtr mainSlot = main.defenderSlot;
    const bool mainIsAlly = main.defenderCard->isAlly();
    GameUser* mainOwner = gameInstance->GetOwnerOfSlot(*mainSlot);
    // Reach takes the allies whose slot index differs by exactly one from the main target's: main
    // slot 2 adds slots 1 and 3, not 4.
    if (attackerCard->reach && mainIsAlly && mainOwner) {
        for (const auto& slot : mainOwner->slots)
            if (slot && slot->card && slot->card->isAlly() &&
                std::abs(slot->slot - mainSlot->slot) == 1)
                addAttackTarget(slot);
    }

    // Every shield is spent here; health changes only at the hit.
    for (auto& target : targets)
        target.CalculateAttackValue(*attackerCard);

    // Only the main target's excess tramples on; what is left over from the neighbours is lost.
    const AttackTarget& hit = targets.front();
    if (attackerCard->trample && hit.excessDamage > 0 && mainIsAlly && mainOwner) {
        championTarget = AttackTarget::GetAttackTarget(mainOwner->GetChampionSlot());
        if (championTarget) {
            // Lethal halves the excess with integer division: strength 5 doubled to 10 against
            // health 3 leaves 7, and the champion is hit for 3.
            const std::int32_t excess = targets.front().excessDamage;
            championTarget->CalculateAttackValue(*attackerCard,
                                                 attackerCard->lethal ? excess / 2 : excess);
        }
    }

    // Heals by health taken, trample included: strength 3 against health 2 heals 2. The heal is
    // queued even when the sum is zero, and retaliation damage is not part of it.
    if (attackerCard->drain) {
        std::int64_t drained = championTarget ? championTarget->damageDealt : 0;
        for (const auto& target : targets)
            drained += target.damageDealt;
        const CardSlotPtr championSlot = attacker->GetChampionSlot();
        auto heal = std::make_shared<ActionHeal>(battleController);
        heal->target = ActionSingleTarget::cardIdOf(championSlot);
        heal->amount = narrow(drained);
        heal->playEffect = true;
        gameInstance->InsertAction(heal);
    }

    // Calculated now from the defender's strength, before its health changes, so an ally killed by
    // this hit still strikes back. The result is applied in FinishAttackAction.
    if (gameInstance->config && gameInstance->config->retaliate && mainIsAlly) {
        retaliateTarget = AttackTarget::GetAttackTarget(attackerSlot);
        if (retaliateTarget)
            retaliateTarget->CalculateAttackValue(*targets.front().defenderCard);
    }
}

void ActionAttack::animate() {
    BattleView* view = battleView;
    const auto viewOf = [view](const AttackTarget& t) {
        return view && t.defenderCard && view->hasCardView(t.defenderCard->id);
    };
    // True only with a battle view, so code that has checked this flag may use battleView
    // directly.
    attackerView = view && view->hasCardView(attackerCard->id);
    for (auto& target : targets)
        target.defenderView = viewOf(target);
    if (championTarget)
        championTarget->defenderView = viewOf(*championTarget);
    if (retaliateTarget)
        retaliateTarget->defenderView = viewOf(*retaliateTarget);

    if (!attackerView || !mainTarget()->defenderView) {
        Logger::debug(kTag, "Could not find the card views to execute animation in ActionAttack.");
        // The same two steps as in the animation callbacks, in the same order, so the rules'
        // outcome does not depend on the view.
        guarded(&ActionAttack::OnAttackHitTrigger);
        guarded(&ActionAttack::FinishAttackAction);
        return;
    }
    std::vector<std::string> targetIds;
    for (const auto& target : targets)
        targetIds.push_back(target.defenderCard->id);
    playSound();
    // The action outlives a queue that lets it go while the animation still runs.
    std::shared_ptr<ActionAttack> self = weak_from_this().lock();
    view->StartCardAttackAnimation(
        attackerCard->id, targetIds, [this, self] { guarded(&ActionAttack::OnAttackHitTrigger); },
        [this, self] { guarded(&ActionAttack::FinishAttackAction); });
}

// The main target alone picks the sound. A miss or dodge is asked first because healthResult was
// never calculated then. battleView is not checked, as animate gets here only with both views
// present.
void ActionAttack::playSound() {
    const HealthResult& result = mainTarget()->healthResult;
    if (attackerMissed || defenderDodged)
        battleView->PlaySFXClip("ally_miss", SFXCategory::BATTLEFIELD);
    else if (result.mitigate || result.absorb || result.protect || result.invulnerable)
        battleView->PlaySFXClip("ally_block", SFXCategory::BATTLEFIELD);
    else if (attackerCard->card && !attackerCard->card->sound.empty())
        battleView->PlaySFXClip(attackerCard->card->sound, SFXCategory::ATTACK);
    else
        battleView->PlaySFXClip("ally_attack", SFXCategory::BATTLEFIELD);
}

// After a failed hit step the end step may still run; finishOnce keeps the completion from being
// reported twice.
void ActionAttack::guarded(void (ActionAttack::*step)()) {
    try {
        (this->*step)();
    } catch (const std::exception& e) {
        Logger::error(kTag, "An attack step failed.", e);
        finishOnce();
    } catch (...) {
        Logger::error(kTag, "An attack step failed.");
        finishOnce();
    }
}

// --- the hit -----------------------------------------------------------------------------------

void ActionAttack::OnAttackHitTrigger() {
    // After a miss or dodge nextLife still holds its default of 0, so applying it would kill the
    // target.
    if (!attackerMissed && !defenderDodged)
        for (auto& target : targets)
            apply(target, &hitCommands);
    if (attackerCard->reach)
        showReachEffects();
    if (championTarget && attackerView && championTarget->defenderView)
        battleView->playEffectPointingTowards("Abilities/Trample_Attack", attackerCard->id,
                                              championTarget->defenderCard->id,
                                              BattleViewLayer::ABILITY_VFX);
    // Built before the death checks, while the cards hit are still in their slots.
    createAfterHitActions();

    // The first death that ends the game stops the remaining checks, the attacker's included.
    for (const auto& target : targets) {
        if (isGameOver)
            break;
        isGameOver = validateSlot(target.defenderSlot, &deadCardCommands);
    }
    if (!isGameOver)
        isGameOver = validateSlot(attackerSlot, &deadCardCommands);

    // Run order: deaths, then the hit's triggers, then the after-hit work, then what was queued.
    BattleServiceHandler& queue = battleController->commandQueue();
    // Inserted in reverse, because each list goes in front of the ones inserted before it.
    queue.InsertCommand(&afterHitCommands, gameInstance);
    queue.InsertCommand(&hitCommands, gameInstance);
    queue.InsertCommand(&deadCardCommands, gameInstance);
}

// nextLife is an absolute value fixed in resolve; nothing is recalculated here.
void ActionAttack::apply(AttackTarget& target, CommandList* commands) {
    BattleContext* rules = rulesOf(battleController);
    if (!rules || !target.defenderCard)
        return;
    CardInstanceAttack& card = *target.defenderCard;
    const bool set = HealthHandler::SetNewHealth(*rules, *gameInstance, card, target.nextLife, true,
                                                 commands, false);
    if (set && battleView) {
        if (target.defenderView)
            battleView->SetHealth(card.id, card.healthCurrent);
        // Shows the total damage rather than the health lost: 6 against absorb 4 displays 6 while
        // health drops by 2.
        if (target.defenderSlot)
            battleView->showDamageHit(target.healthResult.getTotalDamage(), *target.defenderSlot);
    }
    // Refreshed even when no health was set, since a shield can be spent without health changing.
    // It was spent in resolve but becomes visible only now.
    if (battleView && target.defenderView)
        battleView->SetShield(card.id, card.absorbCurrent);
}

void ActionAttack::createAfterHitActions() {
    BattleContext& rules = *rulesOf(battleController);
    const auto trigger = [&](ExecutionTime time, const CardSlotPtr& slot) {
        if (CommandPtr command = rules.RunCardSlotAbilitiesCommand(time, gameInstance, slot))
            afterHitCommands.push_back(std::move(command));
    };
    AttackTarget& main = *mainTarget();
    bool killedAlly = false;
    if (attackerMissed || defenderDodged) {
        // A miss and a dodge share this trigger, and it runs on the defender's slot.
        trigger(ExecutionTime::ATTACKER_MISSED, main.defenderSlot);
        const std::string dodge =
            specialAnimationOf(main.defenderCard->GetAbilityByTemplate(AbilityTemplateName::EVADE));
        if (!dodge.empty() && battleView && main.defenderView)
            battleView->playEffectInCard(battleController, dodge, main.defenderCard->id,
                                         battleView->cardViewLayer(main.defenderCard->id));
    } else {
        // Queued once however many targets lost health. A hit fully stopped by shields or weakness
        // does not count.
        if (std::any_of(targets.begin(), targets.end(),
                        [](const AttackTarget& t) { return t.damageDealt > 0; }))
            trigger(ExecutionTime::ATTACK_DAMAGE, attackerSlot);
        // Retaliation has not landed yet, so an attacker about to die from it still gets these
        // triggers.
        if (attackerCard->healthCurrent > 0) {
            trigger(ExecutionTime::AFTER_ATTACK, attackerSlot);
            trigger(ExecutionTime::AFTER_ATTACK_OR_DAMAGE_TAKEN, attackerSlot);
        }
        for (const auto& target : targets) {
            if (target.defenderCard->healthCurrent > 0) {
                trigger(ExecutionTime::AFTER_DEFENSE, target.defenderSlot);
            } else if (attackerCard->healthCurrent > 0) {
                // One KILL for each target that died, so a reach attack can queue several.
                trigger(ExecutionTime::KILL, attackerSlot);
                // Later targets cannot undo a true value here: resolve adds neighbours only behind
                // an ally, and those are allies too.
                killedAlly = !target.defenderCard->isChampion();
            }
        }
    }
    // Missed and dodged attacks count as well; free ones never use up the attack rate.
    if (!freeAttack)
        ++attackerCard->attackCount;
    if (attackerCard->dead || attackerCard->healthCurrent <= 0)
        return;

    // A null `defenderAt` leaves the choice of target to the rules. The command is returned so
    // that the caller can attach an effect to it.
    const auto slotAttack = [&](CardSlotPtr defenderAt, bool free) {
        auto command = std::make_shared<AddSlotAttackCommandsCommand>(
            *battleController, gameInstance, attackerSlot, std::move(defenderAt), free);
        afterHitCommands.push_back(command);
        return command;
    };
    // Rage names the champion slot directly and so passes blockers, while attack again lets the
    // rules choose. Both are free, and a card with both abilities queues both, rage first.
    if (killedAlly) {
        if (attackerCard->rage)
            slotAttack(defender->GetChampionSlot(), true);
        if (attackerCard->attackAgain) {
            auto again = slotAttack(nullptr, true);
            const std::string effect = specialAnimationOf(
                attackerCard->GetAbilityByTemplate(AbilityTemplateName::ATTACK_AGAIN));
            if (!effect.empty())
                again->playEffectOnExecute(effect);
        }
    }
    // With strengthRate 2 the first attack makes the count 1 and queues another; the second makes
    // it 2 and resets it to 0 for the next round of attacks.
    if (!freeAttack) {
        if (attackerCard->attackCount < attackerCard->strengthRate)
            slotAttack(nullptr, false);
        else
            attackerCard->attackCount = 0;
    }
}

bool ActionAttack::validateSlot(const CardSlotPtr& slot, CommandList* commands) {
    BattleContext* rules = rulesOf(battleController);
    if (!rules || !slot)
        return false;
    return GameValidationController::ValidateSlot(*rules, *gameInstance, slot, true, commands);
}

void ActionAttack::showReachEffects() {
    // A missed attack has only its main target, so it stops here too.
    if (targets.size() < 2 || !attackerView || !battleView)
        return;
    const AbilityInstancePtr ability =
        attackerCard->getAttachedAbilityWithTemplate(AbilityTemplateName::REACH);
    const std::string path = specialAnimationOf(ability);
    // A path that is not empty also proves `ability` is set, which the ownerId read below needs.
    if (path.empty())
        return;
    battleView->playEffectInCard(battleController, path, attackerCard->id,
                                 BattleViewLayer::ABILITY_VFX);
    const std::optional<ReachAttackEffect> reach = battleView->reachAttackEffect(path);
    if (!reach)
        return;
    const int mainIndex = mainTarget()->defenderSlot->slot;
    const bool attackerIsPlayer = gameInstance->GetPlayer() == attacker;
    for (const auto& target : targets) {
        if (!target.defenderCard->isAlly())
            continue;
        const int index = target.defenderSlot->slot;
        // Left and right follow the slot index: a lower index than the main target's gets the left
        // effect, a higher one the right.
        const std::string& part = index < mainIndex   ? reach->leftTargetEffect
                                  : index > mainIndex ? reach->rightTargetEffect
                                                      : reach->mainTargetEffect;
        if (!part.empty())
            battleView->playReachTargetEffect(part, ability->ownerId, *target.defenderSlot,
                                              BattleViewLayer::ABILITY_VFX, attackerIsPlayer);
    }
}

// --- the end -----------------------------------------------------------------------------------

void ActionAttack::FinishAttackAction() {
    // The triggers of these two health changes go to the head of the queue now.
    CommandList endCommands;
    // Trample lands before retaliation. Damage is applied even if the hit already ended the game;
    // only the death check is skipped.
    if (championTarget) {
        apply(*championTarget, &endCommands);
        if (battleView && championTarget->defenderView)
            battleView->playEffectInCard(battleController, "Abilities/Trample_Impact",
                                         championTarget->defenderCard->id,
                                         BattleViewLayer::ABILITY_VFX);
        if (!isGameOver)
            isGameOver = validateSlot(championTarget->defenderSlot, nullptr);
    }
    if (retaliateTarget) {
        apply(*retaliateTarget, &endCommands);
        if (!isGameOver)
            isGameOver = validateSlot(attackerSlot, nullptr);
    }
    // Inserted after both changes, so their triggers see the final health of champion and
    // attacker.
    battleController->commandQueue().InsertCommand(&endCommands, gameInstance);
    finishOnce();
}

// The flag is set before ActionFinished, so a listener that leads back here finds the action
// already finished.
void ActionAttack::finishOnce() {
    if (finished_)
        return;
    finished_ = true;
    ActionFinished();
}

}  // namespace qm
