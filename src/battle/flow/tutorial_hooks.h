#pragma once
// The tutorial's hooks into a battle. While no tutorial runs (the only case in this build) each
// hook does nothing, and the setup command finishes as soon as the setup is complete.
#include <string>

#include "battle/flow/battle_command.h"

namespace qm {

class BattleController;
class CardInstance;
class CardSlot;
class CastableInstance;
class GameInstance;
class GameUser;

class TutorialManager {
  public:
    static inline bool active = false;
};

// Holds the queue from the moment it becomes current until the setup is complete, so commands
// inserted at the head meanwhile run right after it.
class TutorialSetupCommand : public BattleCommand {
  public:
    explicit TutorialSetupCommand(BattleFlowContext& battleController)
        : BattleCommand(battleController) {}
    void Execute() override;
    // Marks the setup complete and finishes the command once it has executed.
    void onSetupComplete();
    std::string ToString() const override { return "TutorialSetupCommand"; }

  private:
    bool executed_ = false;
    bool setupComplete_ = false;
};

class TutorialEventsHandler {
  public:
    static void battleStarted(BattleController&) {}
    static void cardFailedToPlay(BattleController&, const CardInstance&) {}
    static void onVoidOpened(bool /*isPlayer*/) {}
    static void turnStarted(BattleController&) {}
    static void cardsDrawn(BattleController&) {}
    static void onUIAction() {}
    static void cardPlayed(BattleController&, const CardInstance&, const CardSlot*) {}
    static void bloodAbilityPlayed(BattleController&, const CastableInstance&) {}
};

// The tutorial's scripted limits on the player's drops; every drop passes while no tutorial runs.
class TutorialMoveValidator {
  public:
    static bool validateSummonMinion(const CardInstance&, const CardSlot&, const GameInstance&) {
        return true;
    }
    static bool validateCastSorcery(const CardInstance&, const CardSlot&, const GameInstance&) {
        return true;
    }
};

class TutorialBattleController {
  public:
    // Puts the tutorial battle's scripted cards for that side on top of its pile.
    static void sortCards(GameInstance&, GameUser&) {}
};

}  // namespace qm
