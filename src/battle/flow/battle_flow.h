#pragma once
// The turn state machine of a battle. It keeps no state beyond the autoplay switch: the state is
// the controller's, and the flow is asked for the next step each time the view has been
// synchronised with the battle (after every playback batch, or when the controller re-syncs).
// The two flows differ only in how a playing turn is handed out.
#include <memory>

namespace qm {

class BattleController;
class GameInstance;
class GameUser;

class IBattleFlow {
  public:
    virtual ~IBattleFlow() = default;
    virtual void UpdateBattleState(GameInstance& gameInstance,
                                   BattleController& battleController) = 0;
    virtual void ChangeAutoplayMode() = 0;
    virtual bool IsAutoPlayActive() const = 0;
};

class BasicBattleFlow : public IBattleFlow {
  public:
    // One evaluation; a case that changes the state and asks for another evaluation runs it at
    // once, in the same call.
    void UpdateBattleState(GameInstance& gameInstance, BattleController& battleController) override;
    // Toggles autoplay; switching it on during the player's idle playing turn plays at once.
    void ChangeAutoplayMode() override;
    bool IsAutoPlayActive() const override { return autoPlay; }
    // Hands out a playing turn; nothing in the base.
    virtual void onUserEnabled(BattleController& battleController, GameInstance& gameInstance,
                               GameUser* userOfTurn);
    // Plays the user of turn's turn as the computer (the running battle's).
    virtual void StartAutoplayTurn();

    // From the starting hands to the first turn: the battle start, then the first BEGIN_TURN.
    void InitBattle(BattleController& battleController);

  protected:
    bool autoPlay = false;
};

// Battles the client runs itself.
class OnePlayerFlow : public BasicBattleFlow {
  public:
    void onUserEnabled(BattleController& battleController, GameInstance& gameInstance,
                       GameUser* userOfTurn) override;
};

// Battles played through the server: the remote side's moves arrive as results.
class MultiPlayerFlow : public BasicBattleFlow {
  public:
    void onUserEnabled(BattleController& battleController, GameInstance& gameInstance,
                       GameUser* userOfTurn) override;
};

using BattleFlowPtr = std::unique_ptr<IBattleFlow>;

}  // namespace qm
