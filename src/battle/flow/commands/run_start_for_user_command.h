#pragma once
// The START abilities of the cards a side holds when the battle begins: each card with such an
// ability is shown in the side's revealed slot while they run from there.
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class GameUser;

// Where the card waits: only recorded.
enum class CardLocation { HAND = 0, DECK = 2 };

class RunStartForUserCommand : public BattleCommand {
  public:
    RunStartForUserCommand(BattleFlowContext& battleController, GameUser* gameUser);

    void Execute() override;
    std::string ToString() const override;

    GameUser* gameUser;
};

class RunStartForCardCommand : public BattleCommand {
  public:
    RunStartForCardCommand(BattleFlowContext& battleController, GameUser* gameUser,
                           CardInstancePtr cardInstance, CardLocation location);

    void Execute() override;
    std::string ToString() const override;

    GameUser* gameUser;
    CardInstancePtr cardInstance;
    CardLocation location;
};

}  // namespace qm
