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
    if (rules && gameInstance && cardSlot && cardSlot->card) {
        const CardInstancePtr card = cardSlot->card;
        GameUser* owner = gameInstance->GetOwnerOfSlot(*cardSlot);
        GameUser* enemy = gameInstance->GetEnemyOfSlot(*cardSlot);
        // Each bound to this card: a card that takes its place later does not run them.
        CommandList commands;
        commands.reserve(card->attachedAbilities.size());
        for (const auto& ability : card->attachedAbilities)
            commands.push_back(rules->RunSingleAbilityCommand(executionTime, gameInstance, ability,
                                                              cardSlot, owner, enemy, card->id));
        if (card->isChampion()) {
            CommandList passive =
                AbilityLifeCycleController::GetRunAbilitiesInPassiveEquipmentsAndRelics(
                    *rules, executionTime, *gameInstance, owner, enemy);
            commands.insert(commands.end(), passive.begin(), passive.end());
        }
        rules->InsertCommand(&commands, gameInstance);
    }
    Finish();
}

std::string RunCardSlotAbilitiesCommand::ToString() const {
    return "RunCardSlotAbilitiesCommand (" + std::string(enumName(executionTime)) + ") - " +
           (cardSlot ? cardSlot->ToString() : std::string("null"));
}

}  // namespace qm
