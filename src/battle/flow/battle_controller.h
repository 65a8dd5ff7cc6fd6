#pragma once
// The hub of one battle: it owns the command queue, the random source, one opponent object per
// side and the flow, holds the turn state and the move sequence number, and builds the commands
// and actions the rules ask for. The running one is also GameEngine::battleController.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "battle/flow/battle_flow.h"
#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_quest_events.h"
#include "battle/flow/battle_server_link.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/battle_state.h"
#include "battle/flow/opponent.h"
#include "battle/flow/tick_timer.h"
#include "battle/rules/context/battle_context.h"

namespace qm {

class BattleMovesController;
class BattleQuestEvents;
class BattleView;
class DefeatEnemyAnimation;
class GameOverNotification;
class RecordingServerLink;

class BattleController : public BattleContext, public BattleFlowContext {
  public:
    // Turn and conjure timer durations and thresholds, in seconds.
    static constexpr float MULLIGANS_DURATION = 25;
    static constexpr float TURN_DURATION = 60;
    static constexpr float TURN_AWAY_DURATION = 45;
    static constexpr float TURN_AWAY_LAST_CHANCE_DURATION = 25;
    static constexpr float CONJURE_DURATION = 20;
    static constexpr float CONJURE_DURATION_EXTENDED = 30;
    static constexpr float TURN_STARTED_NOTIFICATION_THRESHOLD = 15;
    static constexpr float CONJURE_NOTIFICATION_THRESHOLD = 5;

    BattleController();
    ~BattleController() override;
    BattleController(const BattleController&) = delete;
    BattleController& operator=(const BattleController&) = delete;

    // Set-up, in order: view, battle and mode; random source; start time; registration with the
    // queue and as the running battle; the challenger's opponent, then the challenged's; the flow
    // (OnePlayerFlow with the local engine); STATE_INIT; the first synchronisation, which runs the
    // flow's first step.
    void init(BattleView* view, std::shared_ptr<GameInstance> instance, bool localEngine);
    // init without its last two steps: the battle is set up but the flow has not run.
    void prepare(BattleView* view, std::shared_ptr<GameInstance> instance, bool localEngine);
    // A computer player for the local player's side or any side of a local battle, else a remote
    // placeholder.
    OpponentPtr createOpponent(GameUser* gameUser);
    // Synchronises the view (and asks the flow) when the queue is idle or waiting for a
    // selection; `forceSync` is not read.
    void syncBattle(bool forceSync);
    void vfxSettingsChanged() { syncBattle(false); }

    void SetBattleState(BattleState state) { battleState = state; }
    BattleState GetBattleState() const { return battleState; }
    bool IsInPlayingState() const { return battleState == BattleState::STATE_PLAY_TURN; }

    Opponent* getCurrentUserOpponent() const;
    Opponent* getUserOpponent(const GameUser* gameUser) const;
    // The side that is not the local player.
    Opponent* getCurrentOpponent() const;

    // Raises the number of the last executed move; a number not above it is refused with a
    // warning.
    void updateSequenceNumber(std::int32_t n);
    std::int32_t getNextMessageSequenceNumber();
    std::int32_t getCurrentMessageSequenceNumber() const { return currentSequenceNumber; }

    std::int64_t getTimeSinceBattleStarted() const override;
    // {"message": "battleStarted", "gameId": <text>, "battleId": <number>}.
    nlohmann::json getBattleStartedMessage() const;
    // Sends the "battleStarted" frame through the server link; only a battle on the local engine
    // announces itself this way.
    void sendBattleStarted();
    // Empties the pending actions and stops the queue, unless the battle finished.
    void stopActionsAndCommandsToFinishGame();
    // Queues the removal of the summoning sickness of the side's recently summoned allies (the
    // champion's slot is never looked at).
    void removeSummoningSickness(GameUser* gameUser);
    // Refreshes which of the player's cards and blood abilities can be played now.
    void refreshAvailableMoves();
    // Writes the queue and the pending actions at debug level.
    void printEngineState() const;

    // --- turn and conjure timers (battle_controller_timers.cpp) ------------------------------------
    // The conjure timer while a revealed-card choice is open, else the turn timer.
    TickTimer& currentTimer();
    const TickTimer& currentTimer() const;
    double tickTimeRemaining() const { return currentTimer().timeRemaining(); }
    bool tick() { return currentTimer().tick(); }
    // 25 s on turn 0; then by the away count of the user of turn (whoever `userId` names): 60 s,
    // 45 s reduced after one idle turn, 25 s reduced after more.
    void resetTurnTimer(std::int64_t userId);
    void startTurnTimer(std::int64_t userId) { resetTurnTimer(userId); }
    // init's last step: the starting user's turn timer.
    void resetStartingUsersTurnTimer();
    // The server's deadline.
    void restartTurnTimer(const DateTime& endDate, std::int64_t userId);
    bool restartTurnTimer() { return _turnTimer.restart(); }
    // The turn timer's deadline in the server's date format.
    std::string getTurnEndDate() const;
    // The time left plus 15 s, no longer reduced: the idle player acted.
    void addTurnTimeAfterUserReturns(std::int64_t userId);
    // A new conjure timer: 20 s in the playing phase, 30 s outside it.
    void startConjureTimer(std::int64_t userId) override;
    // Without a conjure timer these do nothing (and the second answers false).
    void restartConjureTimer(const DateTime& endDate, std::int64_t userId);
    bool restartConjureTimer();
    void stopConjureTimer() override { _conjureTimer.reset(); }
    bool usingConjureTimer() const { return _conjureTimer != nullptr; }
    // Counts the conjure timers started in this battle, so a watcher tells a new choice from a
    // moved deadline.
    std::uint64_t conjureTimersStarted() const { return conjureTimersStarted_; }
    const TickTimer& turnTimer() const { return _turnTimer; }

    BattleView* getBattleView() const { return view_; }
    IBattleFlow* getBattleFlow() const { return battleFlow.get(); }
    BattleServiceHandler& getServiceHandler() { return serviceHandler; }
    BattleServerLink& getServerLink() { return *serverLink; }
    // Replaces the server link (the network layer's); the controller's recording link serves
    // until then.
    void setServerLink(BattleServerLink* link);

    // --- moves ---------------------------------------------------------------------------------
    // The battle screen's move controller: every move of this battle goes through it
    // (ExecuteGameMessage(message, onResult)). Never none; it has this controller once init ran.
    BattleMovesController* getMovesController() const { return moves_.get(); }

    // BattleFlowContext.
    GameInstance* flowGameInstance() override { return gameInstance.get(); }
    BattleView* flowView() override { return view_; }
    BattleServiceHandler& commandQueue() override { return serviceHandler; }
    void UpdateBattleState(GameInstance* instance) override;

    // BattleContext: the queue.
    void AddCommand(const CommandList* commands, GameInstance* instance) override;
    void InsertCommand(CommandPtr command, GameInstance* instance) override;
    void InsertCommand(const CommandList* commands, GameInstance* instance) override;
    void insertExecuteBattleActions(GameInstance* instance) override;

    // BattleContext: commands and actions, each of its owner's class.
    CommandPtr RunCardSlotAbilitiesCommand(ExecutionTime time, GameInstance* instance,
                                           CardSlotPtr slot) override;
    CommandPtr RunSingleAbilityCommand(ExecutionTime time, GameInstance* instance,
                                       AbilityInstancePtr ability, CardSlotPtr source,
                                       GameUser* owner, GameUser* opponent,
                                       std::optional<std::string> cardId) override;
    CommandPtr ExecuteBattleActionsCommand(GameInstance* instance) override;
    // The start abilities of one side (the battle start queues one per side).
    CommandPtr RunStartForUserCommand(GameUser* gameUser);
    CommandPtr ResolveDeadCardCommand(GameUser* owner, CardInstancePtr card, CardSlotPtr slot,
                                      std::optional<CardViewPlace> lastKilledPlace) override;
    CommandPtr AddActionCommand(std::shared_ptr<BattleAction> action) override;
    CommandPtr GainCardCommand(AbilityInstancePtr ability, std::string cardId,
                               GainCardSourceLocation location, GameUser* side,
                               CardSlotPtr sourceSlot) override;
    CommandPtr BoomerangCommand(GameInstance* instance, GameUser* side, CardSlotPtr slot,
                                AbilityInstancePtr ability) override;
    CommandPtr RemoveCardCommand(CardSlotPtr slot, AbilityInstancePtr ability) override;
    CommandPtr VoidDrawCommand(GameUser* side, AbilityInstancePtr ability) override;
    CommandPtr DrawCardToHandSlotCommand(GameUser* side) override;

    std::shared_ptr<AbilityAction> createAction(BattleActionKind kind) override;
    std::shared_ptr<EffectAction> createEffectAction() override;
    std::shared_ptr<RemoveCardFromSlotAction> createRemoveCardFromSlotAction() override;
    std::shared_ptr<ActivateRelicAction> createActivateRelicAction() override;
    std::shared_ptr<AttackAction> createAttackAction() override;
    std::shared_ptr<AddLookupValueAction> createAddLookupValueAction() override;
    std::shared_ptr<DeleteLookupValuesAction> createDeleteLookupValuesAction() override;
    std::shared_ptr<DiscardCardAction> createDiscardAction(DiscardCardAction::From from) override;
    // The revealed-card choice: its selector and the queue's wait for it.
    std::shared_ptr<ShowRevealedCardsAction> createShowRevealedCardsAction() override;
    CommandPtr WaitForRevealedCardSelectionCommand(GameUser* chooser) override;

    bool summonAllyCard(GameUser* user, CardInstancePtr ally, CardSlotPtr slot,
                        AbilityInstancePtr ability, bool forceExecutePlayTime) override;
    CommandPtr TransformCommand(GameInstance* instance, GameUser* owner, CardSlotPtr target,
                                AbilityInstancePtr ability, std::function<void()> summon) override;
    CommandPtr AutoSummonCommand(std::function<void()> step) override;

    // The end of the battle (battle_controller_end.cpp), at most once: the view is told, the
    // result is reported to (or asked from) the server, then the defeat animation and the
    // victory or defeat screen.
    void finishBattle(std::int64_t winnerId);
    void startCallEndBattleService();
    engine::Task waitForServerToFinishBattle();
    void callEndBattleService();
    void onEndBattleSuccess(std::shared_ptr<GameOverNotification> notification);
    void onEndBattleSuccessFromLocalEngine(std::shared_ptr<GameOverNotification> notification);
    void processBattleResult(std::shared_ptr<GameOverNotification> notification);
    void showEnemyDefeatedAnimation();
    void defeatEnemyAnimationFinished() { showEndBattlePopup(); }
    void showEndBattlePopup();
    void showVictoryPopup();
    void showDefeatPopup();
    void onBattleResultClickContinue();
    // The end-of-battle request in flight ("EndGame" or "GetBattleResult"); empty when none.
    std::string endBattleService;
    // Set by test-driven runs: no victory screen, back to the main menu, `onBattleFinished` told.
    static inline bool autotesting = false;
    static inline std::function<void()> onAutotestBattleFinished;
    // Live while the controller is; callbacks of the end-of-battle report check it first.
    std::shared_ptr<bool> endBattleAlive = std::make_shared<bool>(true);

    // The game validation: settles deaths; true when the battle is over.
    bool ValidateGameInstance(GameInstance* instance, CommandList* commands) override;

    // Fields (the battle and the rules' random source live in BattleContext).
    OpponentPtr challengerOpponent;
    OpponentPtr challengedOpponent;
    BattleFlowPtr battleFlow;
    bool useLocalEngine = true;
    BattleServiceHandler serviceHandler{this};
    std::shared_ptr<BattleQuestEvents> questEvents = std::make_shared<BattleQuestEvents>();
    BattleState battleState = BattleState::STATE_INIT;
    std::int32_t currentSequenceNumber = 0;
    bool battleFinished = false;
    std::int64_t winnerId = -1;
    std::shared_ptr<GameOverNotification> gameOverInfo;
    bool preventVictoryPopup = false;
    std::int64_t startTime = 0;  // 100 ns ticks, UTC
    DefeatEnemyAnimation* defeatEnemy = nullptr;
    BattleServerLink* serverLink;
    TickTimer _turnTimer{TURN_STARTED_NOTIFICATION_THRESHOLD};
    std::unique_ptr<TickTimer> _conjureTimer;

  private:
    void appendRemoveSummoningSickness(const std::string& cardInstanceId);
    // Logs once per name that a factory's class is not part of this build.
    void notBuilt(const char* what);

    BattleView* view_ = nullptr;
    // Behind a pointer: the recording link holds frames by value, and this header only names them.
    std::unique_ptr<RecordingServerLink> recordingLink_;
    std::unique_ptr<BattleMovesController> moves_;
    std::vector<std::string> reportedMissing_;
    std::uint64_t conjureTimersStarted_ = 0;
};

}  // namespace qm
