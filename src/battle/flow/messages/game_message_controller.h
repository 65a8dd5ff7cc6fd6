#pragma once
// The single entry through which a move changes a battle: validates it against the battle state,
// runs it through the rules and keeps the move numbering and the random values in step with the
// server. Local battles execute a move at once and record what it drew; server battles execute
// the server's result for each move, in sequence order, replaying the random values it carries.
#include <functional>
#include <string>
#include <vector>

#include "battle/flow/messages/game_message.h"

namespace qm {

class BasicUser;
class BattleController;
class CardSlot;
class GameInstance;
class GameUser;

// What the rules judge of a move: its type, its side (none: the user's), its card and its slot.
// A GameMessage is judged through these parts, so a caller weighing many candidate moves can judge
// each without making one. With `anySlot` the checks that look at the slot are left out: a move
// refused so is refused on every slot, so a caller may skip judging the card slot by slot.
struct MoveParts {
    GameMessageType type = GameMessageType::UNKNOWN_MESSAGE;
    const GameUser* side = nullptr;
    const CardInstance* card = nullptr;
    const CardSlot* slot = nullptr;
    bool anySlot = false;

    static MoveParts of(const GameMessage& gm);
};

class GameMessageController {
  public:
    // What a caller reads of a local move's result: all of it, or only its code. A result read
    // for its code alone carries neither the move nor its record, unless the local-move observer
    // is set (the observer always sees the whole result).
    enum class ResultUse { WHOLE, CODE };
    // A local move, executed at once; the result carries the next sequence number and the random
    // values the move drew. The move itself is not changed.
    static GameMessageResult ExecuteGameMessage(GameMessage& gm, BasicUser* user,
                                                GameInstance& gameInstance,
                                                BattleController& battleController,
                                                ResultUse use = ResultUse::WHOLE);
    // A server result: executed only when it is the controller's next number (otherwise a poll
    // and INCORRECT_SEQUENCE_NUMBER), with the result's random values. Resolution failures raise
    // GameMessageException to the caller.
    static GameMessageResult ExecuteGameMessageResult(GameMessageResult& gmr,
                                                      GameInstance& gameInstance,
                                                      BattleController& battleController);
    // The authority's form of ExecuteGameMessage: the client's sequence number is checked first.
    static GameMessageResult ExecuteGameMessageFromGameserver(GameMessage& gm, BasicUser* user,
                                                              GameInstance& gameInstance,
                                                              BattleController& battleController);

    static GameMessageCode ValidateGameMessage(const GameMessage& gm, const BasicUser* user,
                                               const GameInstance& gameInstance,
                                               const BattleController& battleController);
    static GameMessageCode ValidateMove(const MoveParts& move, const BasicUser* user,
                                        const GameInstance& gameInstance,
                                        const BattleController& battleController);
    // The per-type rules of a move on the board.
    static GameMessageCode IsMoveValid(const GameMessage& gm, const BasicUser* user,
                                       const GameInstance& gameInstance,
                                       const BattleController& battleController);
    static GameMessageCode IsMoveValid(const MoveParts& move, const BasicUser* user,
                                       const GameInstance& gameInstance);
    // The checks of a move that look at its slot, alone. A move accepted on any slot is accepted
    // on `move.slot` exactly when these pass, so a caller weighing one card on many slots judges
    // the rest of it once.
    static bool AcceptsSlot(const MoveParts& move, const BasicUser* user,
                            const GameInstance& gameInstance);

    // Sees every local move twice: before it runs (the random record then still holds what was
    // drawn since the last move) with no result, and after, with its result. For tools that
    // record battles; none by default.
    using LocalMoveObserver =
        std::function<void(const GameMessage& gm, const GameMessageResult* result)>;
    static inline LocalMoveObserver localMoveObserver;

    // Replaces the resign step (GameValidationController::OnUserResigned) when set, for a
    // caller that ends battles its own way.
    using ResignHandler = std::function<void(BattleController&, GameInstance&, BasicUser*,
                                             const std::vector<std::string>& parameters)>;
    static inline ResignHandler userResigned;

  private:
    static GameMessageResult internalExecuteGameMessage(GameMessage& gm, BasicUser* user,
                                                        GameInstance& gameInstance,
                                                        BattleController& battleController,
                                                        const GameMessageResult* gmr);
    static void prepareGameMessage(GameMessage& gm, const GameInstance& gameInstance);
    static bool validateSequenceNumber(const GameMessageResult& gmr,
                                       BattleController& battleController);
    static bool validateClientSequenceNumber(const GameMessage& gm,
                                             const BattleController& battleController);
    // OK, or the code of the first check of `move.slot` that fails.
    static GameMessageCode SlotCode(const MoveParts& move, const GameUser& side,
                                    const GameInstance& gameInstance);
    static bool ValidateTarget(const GameUser& gameUser, const CardInstance& castableCard,
                               const CardSlot* targetSlot, const GameInstance& gameInstance);
    static GameMessageCode ValidateCost(const GameUser& gameUser, const CardInstance& card);
    static GameMessageCode ValidateEquipmentCost(const GameUser& gameUser,
                                                 const CardInstance& equipment);
    static GameMessageCode ValidateRelicCost(const GameUser& gameUser, const CardInstance& relic);
};

}  // namespace qm
