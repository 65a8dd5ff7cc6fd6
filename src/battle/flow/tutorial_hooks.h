#pragma once
// The tutorial's hooks into a battle, a table the tutorial fills at start-up. The defaults are a
// battle without tutorial: not active, every event does nothing, every drop passes and the piles
// stay as dealt, so the flow's own tests and the simulator need nothing installed. The setup
// command finishes as soon as the setup is complete. Main thread only.
#include "core/services/hook.h"
#include <functional>
#include <string>

#include "battle/flow/battle_command.h"

namespace qm {

class BattleController;
class CardInstance;
class CardSlot;
class CastableInstance;
class GameInstance;
class GameUser;

struct BattleTutorialHooks {
    // TutorialManager.active.
    Hook<bool()> active;
    // TutorialEventsHandler's battle events.
    Hook<void(BattleController&)> battleStarted;
    Hook<void(BattleController&)> turnStarted;
    Hook<void(BattleController&)> cardsDrawn;
    Hook<void(BattleController&, const CardInstance&, const CardSlot*)> cardPlayed;
    Hook<void(BattleController&, const CardInstance&)> cardFailedToPlay;
    Hook<void(BattleController&, const CastableInstance&)> bloodAbilityPlayed;
    Hook<void(bool isPlayer)> onVoidOpened;
    Hook<void()> onUIAction;
    // For the battle view: the player's starting-card choice is shown
    // (TutorialEventsHandler.mulligansPresented), and a battle is entered (while a tutorial runs,
    // every step may play again).
    Hook<void(BattleController&)> mulligansPresented;
    Hook<void()> battleEntered;
    // TutorialMoveValidator: the tutorial's scripted limits on the player's drops.
    Hook<bool(const CardInstance&, const CardSlot&, const GameInstance&)>
        validateSummonMinion;
    Hook<bool(const CardInstance&, const CardSlot&, const GameInstance&)>
        validateCastSorcery;
    // TutorialBattleController.sortCards: the scripted cards of that side on top of its pile.
    Hook<void(GameInstance&, GameUser&)> sortCards;
    // For the battle view: TutorialMoveValidator.validateAttack (the attack button's click), and
    // whether the battle's tutorial configuration lets both sides' blood abilities show.
    Hook<bool(const GameInstance&)> validateAttack;
    Hook<bool()> showBloodAbilities;

    static BattleTutorialHooks& current();
    static void restoreDefaults();
    // Shorthand for current().active().
    static bool isActive();

    // Lists every member, for the report of hooks left at their defaults.
    void members(HookVisitor& v);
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

}  // namespace qm
