#pragma once
// An ability draws a card out of the void: a random void card that passes the ability's filter is
// put on top of the pile and drawn from there, charging void damage.
#include <memory>
#include <string>

#include "battle/flow/battle_command.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class BattleController;
class GameUser;

class VoidDrawCommand : public BattleCommand {
  public:
    VoidDrawCommand(BattleController& battleController, GameUser* gameUser,
                    AbilityInstancePtr abilityInstance);

    AbilityInstancePtr abilityInstance;
    GameUser* gameUser;

    void Execute() override;
    CardInstancePtr getCardToDraw();
    void insertNormalDraw(const CardInstancePtr& cardInstance);
    std::string ToString() const override;

  private:
    BattleController& controller_;
};

}  // namespace qm
