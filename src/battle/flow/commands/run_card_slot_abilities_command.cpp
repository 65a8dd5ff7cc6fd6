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
        // Runs on every slot of a trigger.
        ScratchCommandList<RunCardSlotAbilitiesCommand> commands;
        // Each bound to this card: a card that takes its place later does not run them.
        for (const auto& ability : card->attachedAbilities)
            commands->push_back(rules->RunSingleAbilityCommand(
                executionTime, gameInstance, ability, cardSlot, owner, enemy, card->id));
        if (card->isChampion())
            AbilityLifeCycleController::AppendRunAbilitiesInPassiveEquipmentsAndRelics(
                *rules, executionTime, *gameInstance, owner, enemy, *commands);
        AbilityLifeCycleController::InsertMovedAtHead(*rules, *gameInstance, *commands);
    }
    Finish();
}

std::string RunCardSlotAbilitiesCommand::ToString() const {
    return "RunCardSlotAbilitiesCommand (" + std::string(enumName(executionTime)) + ") - " +
           (cardSlot ? cardSlot->ToString() : std::string("null"));
}

}  // namespace qm
