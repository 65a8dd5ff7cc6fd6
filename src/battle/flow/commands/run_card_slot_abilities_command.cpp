#include "battle/flow/commands/run_card_slot_abilities_command.h"

#include "battle/flow/commands/battle_rules_access.h"
#include "battle/rules/abilities/ability_life_cycle_controller.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

RunCardSlotAbilitiesCommand::RunCardSlotAbilitiesCommand(BattleFlowContext& battleController,
                                                         ExecutionTime executionTime,
                                                         GameInstance* instance,
                                                         CardSlotPtr cardSlot)
    : BattleCommand(battleController), executionTime(executionTime), cardSlot(std::move(cardSlot)) {
    if (instance)
        gameInstance = instance;
}

void RunCardSlotAbilitiesCommand::Execute() {
    BattleContext* rules = rulesOf(battleController);
    // Building the commands changes nothing on the board, so the slot keeps its card meanwhile.
    const CardInstance* card = rules && gameInstance && cardSlot ? cardSlot->card.get() : nullptr;
    if (card && (!card->attachedAbilities.empty() || card->isChampion())) {
        GameUser* owner = gameInstance->GetOwnerOfSlot(*cardSlot);
        GameUser* enemy = gameInstance->GetEnemy(owner);
        // Each goes in at the head, so the last goes in first. Building one changes nothing
        // another reads, so each is built as it goes in, with no list between.
        if (card->isChampion()) {
            ScratchCommandList<RunCardSlotAbilitiesCommand> passive;
            AbilityLifeCycleController::AppendRunAbilitiesInPassiveEquipmentsAndRelics(
                *rules, executionTime, *gameInstance, owner, enemy, *passive);
            AbilityLifeCycleController::InsertMovedAtHead(*rules, *gameInstance, *passive);
        }
        // Each bound to this card: a card that takes its place later does not run them.
        const auto& abilities = card->attachedAbilities;
        for (auto it = abilities.rbegin(); it != abilities.rend(); ++it)
            rules->InsertCommand(rules->RunSingleAbilityCommand(executionTime, gameInstance, *it,
                                                                cardSlot, owner, enemy, card->id),
                                 gameInstance);
    }
    Finish();
}

std::string RunCardSlotAbilitiesCommand::ToString() const {
    return "RunCardSlotAbilitiesCommand (" + std::string(enumName(executionTime)) + ") - " +
           (cardSlot ? cardSlot->ToString() : std::string("null"));
}

}  // namespace qm
