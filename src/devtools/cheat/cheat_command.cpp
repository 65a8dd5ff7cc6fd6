/*
 * Turns a cheat move into an ActionCheat on the battle's action list. The typed parameters are
 * flattened to texts first, because the action works on strings, and the service handler is then
 * told to execute what is queued.
 */
#include "devtools/cheat/cheat_command.h"

#include <memory>
#include <type_traits>

#include "battle/flow/battle_controller.h"
#include "battle/rules/state/game_instance.h"
#include "devtools/cheat/action_cheat.h"

namespace qm {

// Gives exactly one text per parameter, in order. Null cards, slots without an id and other kinds
// become empty strings instead of being left out, since ActionCheat finds its arguments by
// position.
std::vector<std::string> CheatCommand::texts(const GameParameters* parameters) {
    std::vector<std::string> out;
    if (!parameters)
        return out;
    for (const GameParameter& parameter : *parameters)
        out.push_back(std::visit(
            [](const auto& value) -> std::string {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::string>)
                    return value;
                else if constexpr (std::is_same_v<T, bool>)
                    return value ? "True" : "False";
                else if constexpr (std::is_same_v<T, CardInstancePtr>)
                    return value ? value->id : std::string();
                else if constexpr (std::is_same_v<T, CardSlotPtr>)
                    return value && value->id ? *value->id : std::string();
                else
                    return std::string();
            },
            parameter));
    return out;
}

// A null player, or one with no side in this battle, queues nothing.
void CheatCommand::DoCommand(BattleController& battleController, BasicUser* player,
                             GameInstance& instance, const GameParameters* parameters) {
    GameUser* side = player ? instance.GetGameUser(*player) : nullptr;
    if (!side)
        return;
    // Added before the handler is called, so that the action is already in the list when execution
    // starts.
    instance.AddAction(std::make_shared<ActionCheat>(&battleController, side, texts(parameters)));
    battleController.serviceHandler.HandleExecuteActionResponse(&instance);
}

}  // namespace qm
