/*
 * Turns an action type into a new game command, so a caller can pick a rules step by value without
 * naming its class. GetCommand chooses the class in one switch and make builds it, passing the
 * battle controller on when the class has a constructor for it. Nothing is kept between calls, so
 * two calls with the same action give two separate objects.
 */
#include "battle/flow/commands/game_command_factory.h"

#include "battle/flow/commands/activate_equipment_command.h"
#include "battle/flow/commands/attack_game_command.h"
#include "battle/flow/commands/attack_start_game_command.h"
#include "battle/flow/commands/begin_turn_command.h"
#include "battle/flow/commands/draw_cards_command.h"
#include "battle/flow/commands/end_turn_game_command.h"
#include "battle/flow/commands/game_start_command.h"
#include "battle/flow/commands/power_card_command.h"
#include "battle/flow/commands/select_revealed_card_command.h"
#include "battle/flow/commands/select_three_starting_cards_command.h"
#include "battle/flow/commands/summon_command.h"

#include <memory>
#include <type_traits>

namespace qm {

namespace {

template <class C>
GameCommandPtr make(BattleController& battleController) {
    // The choice is made at compile time and the branch not taken is discarded, so a class without
    // a default constructor still compiles here. A class that offers both constructors gets the
    // controller.
    if constexpr (std::is_constructible_v<C, BattleController&>)
        return std::make_unique<C>(battleController);
    else
        return std::make_unique<C>();
}

}  // namespace

// A new step needs a case here and its command's header above. Without the case its value falls
// through to the default and yields null, so a caller must test the result before using it.
GameCommandPtr GameCommandFactory::GetCommand(ActionType action,
                                              BattleController& battleController) {
    // Each step's owner keeps its own case lines.
    switch (action) {
        case ActionType::BEGIN_TURN:
            return make<BeginTurnCommand>(battleController);
        case ActionType::END_TURN:
            return make<EndTurnGameCommand>(battleController);
        case ActionType::ATTACK:
            return make<AttackGameCommand>(battleController);
        case ActionType::POWER_CARD:
            return make<PowerCardCommand>(battleController);
        case ActionType::GAME_START:
            return make<GameStartCommand>(battleController);
        case ActionType::ATTACK_START:
            return make<AttackStartGameCommand>(battleController);
        case ActionType::SUMMON:
            return make<SummonCommand>(battleController);
        case ActionType::DRAW_CARDS:
            return make<DrawCardsCommand>(battleController);
        case ActionType::DRAW_MECHANICS:
            return make<DrawMechanicsCommand>(battleController);
        // Equipment, relics and selections.
        case ActionType::ACTIVATE_EQUIPMENT:
            return make<ActivateEquipmentCommand>(battleController);
        case ActionType::ACTIVATE_RELIC:
            return make<ActivateRelicCommand>(battleController);
        case ActionType::SELECT_STARTING_CARDS:
            return make<SelectThreeStartingCardsCommand>(battleController);
        case ActionType::SELECT_REVEALED_CARD:
            return make<SelectRevealedCardCommand>(battleController);
        default:
            return nullptr;
    }
}

}  // namespace qm
