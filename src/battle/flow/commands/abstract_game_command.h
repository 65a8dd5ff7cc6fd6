#pragma once
// A rules step: built per step by GameCommandFactory, run once by GameEngine.ExecuteAction and
// dropped. It changes the battle state at once, appends battle actions to the battle's pending
// list and puts commands on the queue; kicking the queue afterwards plays them.
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

class BasicUser;
class BattleController;
class GameInstance;

// One parameter of a step: a card, a slot, a flag, an instance id, an ability or a card list.
using GameParameter = std::variant<CardInstancePtr, CardSlotPtr, bool, std::string,
                                   AbilityInstancePtr, std::vector<CardInstancePtr>>;
// The ordered parameters of a step; a step without parameters gets none (a null list).
using GameParameters = std::vector<GameParameter>;

// The parameter at `index` when it holds a T (a null pointer or an empty value otherwise).
template <class T>
T gameParameterAs(const GameParameters* parameters, std::size_t index) {
    if (!parameters || index >= parameters->size())
        return T{};
    if (const T* value = std::get_if<T>(&(*parameters)[index]))
        return *value;
    return T{};
}
// The card parameter at `index` when it is of kind K.
template <class K>
std::shared_ptr<K> gameParameterCard(const GameParameters* parameters, std::size_t index) {
    return std::dynamic_pointer_cast<K>(gameParameterAs<CardInstancePtr>(parameters, index));
}

class AbstractGameCommand {
  public:
    virtual ~AbstractGameCommand() = default;

    // The step itself; the base does nothing.
    virtual void DoCommand(BattleController& battleController, BasicUser* player,
                           GameInstance& instance, const GameParameters* parameters);

    // Runs the step, then settles what it caused (deaths, the end of the game); the validation's
    // answer is not used here.
    void DoGameCommand(BattleController& battleController, BasicUser* player,
                       GameInstance& instance, const GameParameters* parameters);
};

using GameCommandPtr = std::unique_ptr<AbstractGameCommand>;

}  // namespace qm
