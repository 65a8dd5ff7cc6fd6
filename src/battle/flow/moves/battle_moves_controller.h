#pragma once
// The single entry for every move made on this client (a gesture on a card, a button, the
// computer player), and the receiver of the server's results of every move of a battle played
// through the server. Local battles hand each move to the executor, which runs it once the
// command queue is idle; server battles number the move, keep it pending, send it, and execute
// it only when its result arrives, in sequence order, like the opponent's moves.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/flow/moves/battle_move.h"
#include "battle/flow/moves/battle_moves_executor.h"
#include "battle/flow/moves/battle_moves_interactions.h"
#include "battle/flow/moves/battle_moves_validator.h"
#include "battle/flow/moves/battle_pending_moves.h"
#include "battle/flow/moves/battle_view_component.h"
#include "core/services/format.h"
#include "engine/task.h"

namespace qm {

class BattleServerLink;
class CardInstance;
class EquipmentInstance;
class GameUser;
class RelicInstance;

namespace engine {
class Component;
}

class BattleMovesController : public BattleViewComponent {
  public:
    using ResultHandler = BattleMove::ResultHandler;
    // A card dropped on a zone, then told whether the move succeeded.
    using DropAction = std::function<void(const DropZone& zone, ResultHandler onResult)>;
    using AutoCastAction = std::function<void(ResultHandler onResult)>;
    // Moves the turn timer to a new end for a user (the turn timers hook in here).
    using TurnTimerRestart = std::function<void(const DateTime& endDate, std::int64_t userId)>;

    BattleMovesController();
    ~BattleMovesController() override;
    BattleMovesController(const BattleMovesController&) = delete;
    BattleMovesController& operator=(const BattleMovesController&) = delete;

    BattlePendingMoves pendingMoves;
    BattleMovesValidator validator;
    BattleMovesExecutor executor;
    BattleMovesInteractions interactions;
    TurnTimerRestart restartTurnTimer;

    // The screen and the game instance for every component; the battle controller once the
    // battle has started.
    void initComponents(BattleView* view, GameInstance* instance);
    void startComponents(BattleController& controller);
    // The server link whose remote game's results come here (registered when it has one).
    void attachServerLink(BattleServerLink* link);
    BattleServerLink* serverLink() const { return serverLink_; }

    // A move of this client; `onResult` (may be empty) is told whether it succeeded.
    void ExecuteGameMessage(std::shared_ptr<GameMessage> gm, ResultHandler onResult);
    // The server's answer to a move of either side.
    void onGameMessageResultReceived(std::shared_ptr<GameMessageResult> gmr);
    // Takes the next queued result of the remote game and resolves it against `move`.
    void ReceiveGameMessageResults(const BattleMovePtr& move);
    // Stores the result in the move that it answers and hands the move (a new one for a result
    // nothing here matches) to the executor; a failed result stops after the store.
    void ResolveMove(const BattleMovePtr& move, const std::shared_ptr<GameMessageResult>& gmr);
    // The number of a new move: after the last pending move, else after the last move waiting in
    // the executor, else after the battle's current number.
    std::int32_t GetSequenceNumber() const;
    void OnDisconnected();
    void OnTimerExpired();
    void RefreshAvailableActions();
    // A move of this client is pending at the server or waiting in the executor.
    bool hasPendingOrWaitingMoves() const;

    // The per-frame step while the battle has started and is not over: one queued result, the
    // pending moves' time-out, the executor, the validator's idle check.
    void update();
    // Runs update() every frame on the component (the battle screen's frame loop).
    void startFrameLoop(engine::Component* host);
    void stopFrameLoop() { frameTask_.stop(); }

    // Callbacks for the battle screen's cards.
    std::function<void()> DragBegan(std::string cardInstanceId);
    std::function<void()> CardFailedToPlay(std::shared_ptr<CardInstance> cardInstance);
    DropAction AllyDropAction(std::shared_ptr<CardInstance> cardInstance);
    DropAction SpellDropAction(std::shared_ptr<CardInstance> cardInstance);
    DropAction EquipmentDropAction(std::shared_ptr<EquipmentInstance> equipmentInstance);
    DropAction RelicDropAction(std::shared_ptr<RelicInstance> relicInstance);
    AutoCastAction SpellAutoCastAction(std::shared_ptr<CardInstance> cardInstance);
    AutoCastAction EquipmentAutoCastAction(std::shared_ptr<EquipmentInstance> equipmentInstance);
    AutoCastAction RelicAutoCastAction(std::shared_ptr<RelicInstance> relicInstance);
    DropAction GenericDropAction(std::shared_ptr<CardInstance> card, GameMessageType type);
    AutoCastAction GenericAutoCastAction(std::shared_ptr<CardInstance> card, GameMessageType type);

    // The battle uses the local rules (no controller yet counts as local).
    bool usesLocalEngine() const;
    // Expires with the controller; callbacks handed out check it first.
    std::weak_ptr<bool> aliveToken() const { return alive_; }

  protected:
    void onInit() override;

  private:
    void restartTimerFrom(const GameMessageResult& gmr);
    void registerResultHandler();
    std::shared_ptr<GameUser> localPlayer() const;

    BattleServerLink* serverLink_ = nullptr;
    engine::TaskHandle frameTask_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qm
