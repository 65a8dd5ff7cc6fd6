/*
 * Checks a summon request and expands it into an ordered command list: what is shown beforehand,
 * the summon and its actions, the abilities that answer the arrival, and a wait for the card
 * details. Refusals come before the list is built, so they leave the queue unchanged. The
 * abilities follow the summon's actions because they need the ally in its slot. The finished list
 * is inserted as a whole before the service handler is told to go on.
 */
#include "battle/flow/commands/summon_command.h"

#include <algorithm>

#include "battle/flow/actions/action_consume.h"
#include "battle/flow/actions/action_play_vfx.h"
#include "battle/flow/battle_controller.h"
#include "battle/flow/battle_view.h"
#include "battle/flow/commands/add_action_command.h"
#include "battle/flow/commands/run_ability_command.h"
#include "battle/flow/commands/run_card_slot_abilities_command.h"
#include "battle/flow/commands/summon_card_command.h"
#include "battle/flow/commands/wait_for_card_details_command.h"
#include "battle/flow/draw_service.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"

namespace qm {

namespace {
constexpr const char* LOG_PREFIX = "SummonCommand";

// Compares addresses, so another instance of the same card does not match.
bool holds(const std::vector<CardInstancePtr>& cards, const CardInstance* card) {
    return std::any_of(cards.begin(), cards.end(),
                       [card](const CardInstancePtr& c) { return c.get() == card; });
}

bool inSlots(const std::vector<CardSlotPtr>& slots, const CardInstance* card) {
    return std::any_of(slots.begin(), slots.end(),
                       [card](const CardSlotPtr& s) { return s && s->card.get() == card; });
}

// The actions that show an auto-summoned card taken out of the pile or the void.
void addAutoSummonReveal(BattleController& controller, GameInstance& instance, GameUser& owner,
                         const CardInstancePtr& card, const AbilityInstancePtr& ability,
                         CommandList& commands) {
    // A card in neither the void nor the pile, such as a newly created one, gets no reveal.
    const bool fromVoid = holds(owner.graveyard, card.get());
    if (!fromVoid && !holds(owner.pileCards, card.get()))
        return;
    // A card already in a revealed slot or in the hand needs no second showing.
    if (inSlots(owner.revealedSlots, card.get()) || inSlots(owner.cardsInHand, card.get()))
        return;
    commands.push_back(std::make_shared<AddActionsCommand>(
        controller, DrawService::peekVoidCard(controller, owner, card, ability, true)));
    if (fromVoid && !owner.revealedSlots.empty())
        commands.push_back(std::make_shared<RunCardSlotAbilitiesCommand>(
            controller, ExecutionTime::CARD_EXIT_VOID, &instance, owner.revealedSlots.front()));
}
}  // namespace

void SummonCommand::DoCommand(BattleController& controller, BasicUser*, GameInstance& instance,
                              const GameParameters* parameters) {
    const auto card = gameParameterCard<CardInstanceAttack>(parameters, 0);
    const auto slot = gameParameterAs<CardSlotPtr>(parameters, 1);
    // The side comes from the slot and not from the player argument, which is ignored.
    GameUser* owner = slot ? instance.GetOwnerOfSlot(*slot) : nullptr;
    GameUser* enemy = slot ? instance.GetEnemyOfSlot(*slot) : nullptr;
    if (!card || !slot || !owner || !enemy)
        return;
    card->summonedByUser = summonedByUser;
    const auto champion = owner->champion();
    if (champion && champion->cornered) {
        Logger::warn(LOG_PREFIX, "Champion cornered can't play allies");
        return;
    }
    const bool takeMana = gameParameterAs<bool>(parameters, 2);
    // Must be read now, while the slot still holds the card to be consumed; once the ally is
    // placed, slot->card would be the ally itself.
    const bool consume = slot->card && card->hasConsume();
    // Parameter 3 carries either a second target or the summoning ability. Its type decides, so at
    // most one of the two is set.
    const auto secondarySlot = gameParameterAs<CardSlotPtr>(parameters, 3);
    const auto ability = gameParameterAs<AbilityInstancePtr>(parameters, 3);
    if (takeMana && !SummonCardCommand::canPayFor(owner, *card))
        return;

    // The new ally must not trigger its own arrival.
    const auto inPlay =
        std::make_shared<const RunAbilityCommand::IdList>(instance.getCardIdsInPlay());
    const bool ownerOfTurn = instance.IsUserOfTurn(*owner);
    const bool playTime = summonedByUser || forceExecutePlayTime;
    // DAMAGE is a filler for a summon without an ability; it matches neither template tested
    // below.
    const AbilityTemplateName templateName =
        ability && ability->ability ? ability->ability->templateName : AbilityTemplateName::DAMAGE;
    CommandList commands;
    // At most: the reveal's two, the effect, the summon, its actions, eight field runs, four slot
    // runs and the wait.
    commands.reserve(18);
    // The flag passed on is true when the chosen field belongs to the side of turn. If the owner
    // is not of turn, the owner's field gives false and the enemy's gives true.
    const auto onField = [&](ExecutionTime time, bool ownersField) {
        commands.push_back(std::make_shared<RunAbilityCommand>(controller, time, &instance,
                                                               ownersField == ownerOfTurn, inPlay));
    };
    const auto onFields = [&](ExecutionTime ownerTime, ExecutionTime enemyTime) {
        onField(ownerTime, true);
        onField(enemyTime, false);
    };
    const auto onSlot = [&](ExecutionTime time, const CardSlotPtr& target) {
        commands.push_back(
            std::make_shared<RunCardSlotAbilitiesCommand>(controller, time, &instance, target));
    };

    if (ability && templateName == AbilityTemplateName::AUTO_SUMMON)
        addAutoSummonReveal(controller, instance, *owner, card, ability, commands);
    if (ability && ability->ability && !ability->ability->specialAnimation.empty() &&
        templateName != AbilityTemplateName::TRANSFORM)
        commands.push_back(std::make_shared<AddActionCommand>(
            controller,
            std::make_shared<ActionPlayVFX>(&controller, ability.get(),
                                            ability->ability->specialAnimation, card, slot)));
    auto summon = std::make_shared<SummonCardCommand>(controller, owner, card, slot, takeMana,
                                                      secondarySlot, summonedByUser);
    // Loading starts while the list is still being built, so it can progress during the reveal.
    // The summon shares this operation and passes it to its preload action.
    summon->asyncOperation = std::make_shared<AssetAsyncLoadOperation>();
    if (BattleView* view = controller.getBattleView())
        view->loadEffectsAsync(*card, instance.GetPlayer() == owner, *summon->asyncOperation);
    // The consume action receives the summon instead of the queue, so the list does not hold it a
    // second time.
    if (consume)
        commands.push_back(std::make_shared<AddActionCommand>(
            controller, std::make_shared<ActionConsume>(&controller, owner, slot, summon)));
    else
        commands.push_back(summon);
    // The summon merely adds actions. They have to play here, before the ability runs below look
    // at the field.
    commands.push_back(controller.ExecuteBattleActionsCommand(&instance));
    onFields(ExecutionTime::ALLY_ENTER_FRIENDLY, ExecutionTime::ALLY_ENTER_ENEMY);
    if (playTime)
        onFields(ExecutionTime::ALLY_ENTER_PLAYED_FRIENDLY, ExecutionTime::ALLY_ENTER_PLAYED_ENEMY);
    if (consume) {
        onSlot(ExecutionTime::CONSUME, slot);
        onSlot(ExecutionTime::CONSUMED, owner->lastConsumed);
    }
    if (playTime)
        onSlot(ExecutionTime::PLAY, slot);
    onSlot(ExecutionTime::CREATE, slot);
    // forceExecutePlayTime does not count here, as a forced summon is not a card played by the
    // user. Without a consume, a user's summon queues ten ability runs, a forced one six and a
    // plain one three.
    if (summonedByUser) {
        onField(ExecutionTime::CARD_PLAYED_FRIENDLY, true);
        onField(ExecutionTime::ALLY_PLAYED_FRIENDLY, true);
        onField(ExecutionTime::CARD_PLAYED_ENEMY, false);
        onField(ExecutionTime::ALLY_PLAYED_ENEMY, false);
    }
    commands.push_back(std::make_shared<WaitForCardDetailsCommand>(controller));
    // Entries are pushed without a check, so empty ones are removed before the queue gets the
    // list.
    std::erase(commands, nullptr);
    controller.serviceHandler.InsertCommand(&commands, &instance);
    controller.serviceHandler.HandleExecuteActionResponse(&instance);
}

}  // namespace qm
