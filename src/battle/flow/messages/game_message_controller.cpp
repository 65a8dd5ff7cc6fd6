/*
 * Judges a move, hands it to the rule service for its type and returns a result code, for local
 * moves and for server results alike. Both paths meet in internalExecuteGameMessage, which fills
 * in an automatic target, validates, runs the rules and then notifies the service handler. Around
 * that step the local path records random draws into the result, while the server path loads them
 * from it. The BattleController carries the shared state: the current sequence number, the battle
 * state and the random generator. Validation narrows from the whole battle to turn, card, slot and
 * cost, and the first failing check decides the code.
 */
#include "battle/flow/messages/game_message_controller.h"

#include <algorithm>
#include <type_traits>
#include <typeinfo>

#include <nlohmann/json.hpp>

#include "battle/flow/battle_controller.h"
#include "battle/flow/game_engine.h"
#include "battle/flow/game_service.h"
#include "battle/flow/game_validation_controller.h"
#include "battle/rules/state/card_kind.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/rules/targets/target_resolver.h"
#include "core/content/equipment.h"
#include "core/content/relic.h"
#include "core/services/logger.h"
#include "core/user/user.h"
#include "engine/log_console_filter.h"

namespace qm {

namespace {

constexpr const char* kPrefix = "GMC";

// The side a move is made by: its own, else the user's.
const GameUser* sideOf(const MoveParts& move, const BasicUser* user,
                       const GameInstance& gameInstance) {
    // An explicit side wins, even when the user is someone else. With neither a side nor a user
    // the answer is null, so callers test for it.
    if (move.side)
        return move.side;
    return user ? gameInstance.GetGameUser(user->id) : nullptr;
}

// Membership is decided by address, not by id: a copy of one of the side's slots does not count as
// its own, and neither does a null slot.
bool isOwnFieldSlot(const GameUser& side, const CardSlot* slot) {
    return slot && std::any_of(side.slots.begin(), side.slots.end(),
                               [slot](const CardSlotPtr& s) { return s.get() == slot; });
}

// Moves are judged in bulk with slots taken from the field itself: those are found by address
// before every field slot's id is compared. A slot is on the field by id, so any other (a copy,
// one without an id) is left to the battle's own test.
bool isFieldSlot(const GameInstance& gameInstance, const CardSlot& slot) {
    // The address search is only a shortcut to true. A miss proves nothing and falls through to
    // the battle's own test, and a slot without an id skips the search altogether.
    if (slot.id)
        for (const GameUser* owner : {gameInstance.challenger.get(), gameInstance.challenged.get()})
            if (owner && std::any_of(owner->slots.begin(), owner->slots.end(),
                                     [&slot](const CardSlotPtr& s) { return s.get() == &slot; }))
                return true;
    return gameInstance.isFieldSlot(slot);
}

// The lines logged for every move put their texts together only when a sink or a listener reads
// an information line (Logger skips the line itself, but not its arguments).
bool moveLinesRead() {
    return engine::logWanted(engine::LogSeverity::Log);
}

std::string sideText(const GameMessage& gm) {
    return gm.gameUser ? gm.gameUser->ToString() : std::string("null");
}

}  // namespace

// The parts borrow raw pointers from the message's shared pointers, so they may be used only while
// the message still holds those objects. The secondary slot, the card list and the parameters are
// not carried over, so no check made through the parts can look at them.
MoveParts MoveParts::of(const GameMessage& gm) {
    return {.type = gm.messageType,
            .side = gm.gameUser.get(),
            .card = gm.cardInstance.get(),
            .slot = gm.slot.get()};
}

// The steps depend on their order: the observer looks before the generator is cleared, the rules
// run on an empty record, the draws are copied into the result, and only then is the record
// cleared again. A refused move takes the same route but gets no sequence number and no copy of
// the move.
GameMessageResult GameMessageController::ExecuteGameMessage(GameMessage& gm, BasicUser* user,
                                                            GameInstance& gameInstance,
                                                            BattleController& battleController,
                                                            ResultUse use) {
    if (localMoveObserver)
        localMoveObserver(gm, nullptr);
    // A controller may have no generator. Both uses below are guarded, and the result's random
    // lists then stay unset.
    RNGGenerator* rng = battleController.rng.get();
    if (rng)
        rng->clearRngAndUUIDs();
    auto result = internalExecuteGameMessage(gm, user, gameInstance, battleController, nullptr);
    // Asked for only after success, so a refused move uses up no number.
    if (result.isSuccess())
        result.sequenceNumber = battleController.getNextMessageSequenceNumber();
    // With ResultUse::CODE and no observer, a successful result still carries its sequence number
    // and random values; just the copied move and its JSON record are left out, which saves
    // building them for callers that try many moves.
    if (result.isSuccess() && (use == ResultUse::WHOLE || localMoveObserver)) {
        // The move travels with its result, as a server's result would carry it.
        result.gameMessage = std::make_shared<GameMessage>(gm);
        try {
            result.gameMessageData.tree() = gm.EncodeRecord();
            // The record takes the number just given to the result, not the one the move held.
            // Starting-card choices and resigns are left without this overwrite.
            if (gm.shouldIncludeSequenceNumber())
                result.gameMessageData.tree()["sequenceNumber"] = result.sequenceNumber;
        } catch (const GameMessageException&) {
            // The failure is swallowed because the move has already been executed: the result
            // stays successful and keeps its gameMessage, with null data beside it.
            result.gameMessageData.tree() = nullptr;  // a move that is never sent has no record form
        }
    }
    if (rng) {
        // Copy first, clear second. In the other order the result would lose the values the move
        // drew, and without the clear they would still be on record after this call.
        rng->loadTo(result);
        rng->clearRngAndUUIDs();
    }
    if (result.containsRNG() && moveLinesRead())
        Logger::info(kPrefix, "{0} {1} - {2}", sideText(gm), gm.ToString(), result.getRNGString());
    // By now the generator's record is empty, so an observer finds this move's draws in the result
    // rather than in the generator.
    if (localMoveObserver)
        localMoveObserver(gm, &result);
    return result;
}

GameMessageResult GameMessageController::ExecuteGameMessageResult(
    GameMessageResult& gmr, GameInstance& gameInstance, BattleController& battleController) {
    // Checked before anything is decoded or loaded, so a result out of sequence leaves the battle
    // and the random values as they were.
    if (!validateSequenceNumber(gmr, battleController))
        return GameMessageResult(GameMessageCode::INCORRECT_SEQUENCE_NUMBER);
    if (!gmr.gameMessage)
        throw GameMessageException("Decode error: no 'gameMessage' in GameMessageResult");
    GameMessage& gm = *gmr.gameMessage;
    // Decoding has to come before the user lookup below, since it is what resolves gameUser for a
    // move read from JSON. It also comes before the random values are loaded, so a move that
    // cannot be resolved raises without touching the generator.
    gm.Decode(gameInstance);
    if (RNGGenerator* rng = battleController.rng.get()) {
        // Leftovers from the previous result are checked before new values are loaded. After
        // loadFrom they could no longer be told apart from this result's own values.
        rng->validateNoRNGRemaining();
        rng->loadFrom(gmr);
    }
    BasicUser* user = gm.gameUser ? gm.gameUser->user.get() : nullptr;
    auto result = internalExecuteGameMessage(gm, user, gameInstance, battleController, &gmr);
    Logger::debug(kPrefix, "battleController.currentSequenceNumber set to {0}",
                  battleController.currentSequenceNumber);
    return result;
}

GameMessageResult GameMessageController::ExecuteGameMessageFromGameserver(
    GameMessage& gm, BasicUser* user, GameInstance& gameInstance,
    BattleController& battleController) {
    // A refusal here returns before ExecuteGameMessage, so the observer does not see the move and
    // the random record is not cleared.
    if (!validateClientSequenceNumber(gm, battleController))
        return GameMessageResult(GameMessageCode::INCORRECT_SEQUENCE_NUMBER);
    return ExecuteGameMessage(gm, user, gameInstance, battleController);
}

// A null gmr marks a local move. With a gmr the controller's number is taken from it, and the
// returned result is a copy of it rather than a fresh one.
GameMessageResult GameMessageController::internalExecuteGameMessage(
    GameMessage& gm, BasicUser* user, GameInstance& gameInstance,
    BattleController& battleController, const GameMessageResult* gmr) {
    // Must precede validation: the targeted types are refused with INVALID_TARGET while their slot
    // is null, so an auto-target card sent without a slot would otherwise never pass.
    prepareGameMessage(gm, gameInstance);
    if (const auto code = ValidateGameMessage(gm, user, gameInstance, battleController);
        code != GameMessageCode::OK)
        return GameMessageResult(code);
    if (moveLinesRead())
        Logger::info(kPrefix, "{0} {1}", LogColor::YELLOW, sideText(gm), gm.ToString());
    GameUser* side = gm.gameUser.get();
    if (side) {
        // What the last move left on the side is reset only once the new move is accepted, so a
        // refused move does not disturb it.
        side->resetLastDrawnSlot();
        side->setSecondarySlot(nullptr);
    }
    // The number advances after validation and before the rules run. A result that fails
    // validation therefore leaves the controller expecting the same number again.
    if (gmr)
        battleController.updateSequenceNumber(gmr->sequenceNumber);
    const std::int64_t userId = user ? user->id : (side ? side->userId() : -1);
    switch (gm.messageType) {
        case GameMessageType::BLOOD_ABILITY:
            GameService::ExecuteEquipment(
                battleController, std::dynamic_pointer_cast<EquipmentInstance>(gm.cardInstance),
                gm.slot, side);
            break;
        case GameMessageType::SUMMON_MINION:
            GameService::SummonAlly(battleController, gameInstance,
                                    std::dynamic_pointer_cast<CardInstanceAlly>(gm.cardInstance),
                                    gm.slot, side, gm.secondarySlot);
            break;
        case GameMessageType::CAST_SORCERY_SPELL:
            GameService::ExecuteSpell(battleController, gameInstance,
                                      std::dynamic_pointer_cast<CardInstanceSpell>(gm.cardInstance),
                                      gm.slot, side);
            break;
        case GameMessageType::END_TURN:
            // With separateAttack the attack has been its own move, and END_TURN merely ends the
            // turn. Without it there is no separate ATTACK move, so the same message starts the
            // ATTACK action instead.
            if (gameInstance.config && gameInstance.config->separateAttack &&
                gameInstance.UserOfTurnAlreadyAttacked())
                GameService::ExecuteAction(battleController, ActionType::END_TURN, userId);
            else
                GameService::ExecuteAction(battleController, ActionType::ATTACK, userId);
            break;
        case GameMessageType::RESIGN: {
            // An unset parameter list becomes an empty one, so the handler and the default step
            // both read a plain vector. The handler is given the user, the default step the side.
            const auto parameters = gm.parameters ? *gm.parameters : std::vector<std::string>{};
            if (userResigned)
                userResigned(battleController, gameInstance, user, parameters);
            else
                GameValidationController::OnUserResigned(battleController, gameInstance, side,
                                                         parameters);
            break;
        }
        case GameMessageType::SELECT_SPELL:
            GameService::SelectRevealedCard(battleController, gameInstance, gm.cardInstance, side);
            break;
        case GameMessageType::SELECT_STARTING_CARDS: {
            // The parameters are passed on by address and live only until the end of this case, so
            // the action must not keep the pointer.
            const GameParameters parameters{gm.cards ? *gm.cards : std::vector<CardInstancePtr>{}};
            GameEngine::ExecuteAction(battleController, ActionType::SELECT_STARTING_CARDS, user,
                                      gameInstance, &parameters);
            break;
        }
        case GameMessageType::ACTIVATE_RELIC:
            GameService::ExecuteRelic(battleController,
                                      std::dynamic_pointer_cast<RelicInstance>(gm.cardInstance),
                                      gm.slot, side);
            break;
        case GameMessageType::ATTACK:
            GameService::ExecuteAction(battleController, ActionType::ATTACK, userId);
            break;
        // CHAT, CHEAT and the other types not listed change nothing here, yet they still reach the
        // service handler below and return OK. Sent locally, such a move also takes a sequence
        // number.
        default:
            break;
    }
    battleController.serviceHandler.HandleExecuteActionResponse(&gameInstance);
    if (gmr) {
        // The server's result is copied so that its number, random values and move reach the
        // caller unchanged, with only the code set to OK.
        GameMessageResult done = *gmr;
        done.code = GameMessageCode::OK;
        return done;
    }
    return GameMessageResult(GameMessageCode::OK);
}

// Writes the chosen slot into the caller's own message, where validation, execution and the record
// then find it. A slot already present is kept, and types other than the three targeted ones are
// left alone.
void GameMessageController::prepareGameMessage(GameMessage& gm, const GameInstance& gameInstance) {
    const bool targeted = gm.messageType == GameMessageType::BLOOD_ABILITY ||
                          gm.messageType == GameMessageType::CAST_SORCERY_SPELL ||
                          gm.messageType == GameMessageType::ACTIVATE_RELIC;
    if (!targeted || gm.slot || !gm.cardInstance || !gm.cardInstance->isAutoTarget())
        return;
    const GameUser* side = gm.gameUser.get();
    // Any side that is not the challenger is treated as the challenged one, so the side should be
    // one of the battle's own two objects.
    const GameUser* other = side == gameInstance.challenger.get() ? gameInstance.challenged.get()
                                                                  : gameInstance.challenger.get();
    const auto ability = gm.cardInstance->getFirstAbility();
    if (ability && side && other)
        gm.slot = TargetResolver::getAutoTargetTarget(*ability, *side, *other);
    // Only a warning: the move goes on without a slot and is left for validation to refuse.
    if (!gm.slot)
        Logger::warn(kPrefix, "Failed to resolve auto target slot for card {0}",
                     gm.cardInstance->ToString());
}

bool GameMessageController::validateSequenceNumber(const GameMessageResult& gmr,
                                                   BattleController& battleController) {
    // Exactly one number fits. With currentSequenceNumber at 7, a result numbered 8 is run, while
    // 7 (a repeat) and 9 (a gap) are both refused and trigger a poll that passes 7.
    const std::int32_t expected = battleController.currentSequenceNumber + 1;
    if (gmr.sequenceNumber == expected)
        return true;
    Logger::warn(kPrefix, "Incorrect sequence number! Expected {0} but was {1}", expected,
                 gmr.sequenceNumber);
    battleController.getServerLink().pollGameMessages(battleController.currentSequenceNumber);
    return false;
}

bool GameMessageController::validateClientSequenceNumber(const GameMessage& gm,
                                                         const BattleController& battleController) {
    // Machine players and moves without a positive number skip the check; a new GameMessage starts
    // at -1 and so counts as unnumbered. With the controller at 4, a move numbered 5 passes and
    // one numbered 6 is refused, without any poll.
    if ((gm.gameUser && gm.gameUser->isMachine()) || gm.sequenceNumber <= 0)
        return true;
    const std::int32_t expected = battleController.currentSequenceNumber + 1;
    if (gm.sequenceNumber == expected)
        return true;
    Logger::warn(kPrefix, "Incorrect sequence number! Expected {0} but was {1}", expected,
                 gm.sequenceNumber);
    return false;
}

GameMessageCode GameMessageController::ValidateGameMessage(
    const GameMessage& gm, const BasicUser* user, const GameInstance& gameInstance,
    const BattleController& battleController) {
    // Does not fill in automatic targets. An auto-target card whose slot is still null is judged
    // as it stands, unlike one that goes through execution.
    return ValidateMove(MoveParts::of(gm), user, gameInstance, battleController);
}

GameMessageCode GameMessageController::ValidateMove(const MoveParts& move, const BasicUser* user,
                                                    const GameInstance& gameInstance,
                                                    const BattleController& battleController) {
    // Comes before the look at the type, so once the game is over even a resign or a chat message
    // is refused.
    if (gameInstance.gameOver)
        return GameMessageCode::GAME_ALREADY_OVER;
    switch (move.type) {
        case GameMessageType::BLOOD_ABILITY:
        case GameMessageType::SUMMON_MINION:
        case GameMessageType::CAST_SORCERY_SPELL:
        case GameMessageType::END_TURN:
        case GameMessageType::ACTIVATE_RELIC:
        case GameMessageType::ATTACK: {
            // These six types act on the board, so they need an idle play phase, no pending card
            // selection on either side, and the right turn, tested in that order. A move that is
            // both too early and out of turn reports INVALID_BATTLE_STATE.
            if (battleController.battleState != BattleState::STATE_PLAY_TURN) {
                Logger::warn(kPrefix,
                             "Received a GameMessage on game {0} when the game wasn't idle!. "
                             "Current state = {1}",
                             gameInstance.id, toString(battleController.battleState));
                return GameMessageCode::INVALID_BATTLE_STATE;
            }
            if (gameInstance.isAnyUserSelectingCards()) {
                Logger::warn(kPrefix,
                             "Received a GameMessage on game {0} while a user is selecting "
                             "cards!. Current state = {1}",
                             gameInstance.id, toString(battleController.battleState));
                return GameMessageCode::INVALID_BATTLE_STATE;
            }
            const GameUser* ofTurn = gameInstance.GetUserOfTurn();
            // The turn is compared by user id. A null user, or a battle with no user of the turn,
            // counts as not being on turn.
            if (!user || !ofTurn || ofTurn->userId() != user->id)
                return GameMessageCode::NOT_YOUR_TURN;
            return IsMoveValid(move, user, gameInstance);
        }
        case GameMessageType::SELECT_STARTING_CARDS: {
            const GameUser* side = sideOf(move, user, gameInstance);
            // Starting cards are chosen outside the turn order, so the one condition is that the
            // side has not drawn its cards yet.
            if (side && side->cardsDrawn)
                return GameMessageCode::STARTING_CARDS_ALREADY_SELECTED;
            return GameMessageCode::OK;
        }
        default:
            return GameMessageCode::OK;
    }
}

GameMessageCode GameMessageController::IsMoveValid(const GameMessage& gm, const BasicUser* user,
                                                   const GameInstance& gameInstance,
                                                   const BattleController&) {
    return IsMoveValid(MoveParts::of(gm), user, gameInstance);
}

// Looks at neither the battle state nor the turn; those belong to ValidateMove. The code names the
// first failing check in the order card, slot, cost: a summon without consume onto an occupied
// slot, with too little mana as well, reports SLOT_FULL and not INSUFFICIENT_MANA.
GameMessageCode GameMessageController::IsMoveValid(const MoveParts& move, const BasicUser* user,
                                                   const GameInstance& gameInstance) {
    const GameUser* side = sideOf(move, user, gameInstance);
    if (!side)
        return GameMessageCode::INVALID_BATTLE_STATE;
    const CardInstance* card = move.card;
    const bool separateAttack = gameInstance.config && gameInstance.config->separateAttack;
    // The slot's checks come after the card's own and before its cost; a move judged on any
    // slot passes them.
    const auto onSlot = [&] {
        return move.anySlot ? GameMessageCode::OK : SlotCode(move, *side, gameInstance);
    };
    switch (move.type) {
        case GameMessageType::BLOOD_ABILITY: {
            const auto* equipment = exactly<EquipmentInstance>(card);
            if (!equipment)
                return GameMessageCode::INCORRECT_CARD_TYPE;
            // Locked and not available this turn share one code, but the passive test sits between
            // them. A locked passive item reports BLOOD_ABILITY_UNAVAILABLE, while an unlocked
            // passive one reports ABILITY_IS_PASSIVE whatever its availability.
            if (equipment->locked)
                return GameMessageCode::BLOOD_ABILITY_UNAVAILABLE;
            if (equipment->equipment && equipment->equipment->passive)
                return GameMessageCode::ABILITY_IS_PASSIVE;
            if (!equipment->isAvailable(gameInstance.actualTurn))
                return GameMessageCode::BLOOD_ABILITY_UNAVAILABLE;
            if (const auto code = onSlot(); code != GameMessageCode::OK)
                return code;
            return ValidateEquipmentCost(*side, *equipment);
        }
        case GameMessageType::SUMMON_MINION:
            // Not in the table, but a summon without an ally could not be played.
            if (!card || !card->isAlly())
                return GameMessageCode::INCORRECT_CARD_TYPE;
            if (const auto code = onSlot(); code != GameMessageCode::OK)
                return code;
            return ValidateCost(*side, *card);
        case GameMessageType::CAST_SORCERY_SPELL:
            if (!card || !card->isSpell())
                return GameMessageCode::INCORRECT_CARD_TYPE;
            if (const auto code = onSlot(); code != GameMessageCode::OK)
                return code;
            return ValidateCost(*side, *card);
        case GameMessageType::END_TURN:
            // This refusal is what makes the attack compulsory when separateAttack is set; without
            // that setting the turn can be ended at any point of the play phase.
            if (separateAttack && !side->HasAttackedAlready(gameInstance.actualTurn))
                return GameMessageCode::DID_NOT_ATTACK;
            return GameMessageCode::OK;
        case GameMessageType::ACTIVATE_RELIC: {
            const auto* relic = exactly<RelicInstance>(card);
            if (!relic)
                return GameMessageCode::INCORRECT_CARD_TYPE;
            // Durability is tested before the passive flag, so a used-up passive relic reports
            // RELIC_BROKEN.
            if (relic->durability <= 0)
                return GameMessageCode::RELIC_BROKEN;
            if (relic->relic && relic->relic->passive)
                return GameMessageCode::ABILITY_IS_PASSIVE;
            if (const auto code = onSlot(); code != GameMessageCode::OK)
                return code;
            return ValidateRelicCost(*side, *relic);
        }
        case GameMessageType::ATTACK:
            // A separate attack exists only under separateAttack, and then once per turn: the
            // second one in the same actualTurn gets ALREADY_ATTACKED.
            if (!separateAttack)
                return GameMessageCode::INVALID_BATTLE_STATE;
            if (side->HasAttackedAlready(gameInstance.actualTurn))
                return GameMessageCode::ALREADY_ATTACKED;
            return GameMessageCode::OK;
        default:
            return GameMessageCode::OK;
    }
}

// Reads move.slot whatever anySlot says, so the same MoveParts can be judged once with anySlot set
// and then reused here slot by slot. Types without a slot rule are accepted as long as a side is
// found.
bool GameMessageController::AcceptsSlot(const MoveParts& move, const BasicUser* user,
                                        const GameInstance& gameInstance) {
    const GameUser* side = sideOf(move, user, gameInstance);
    return side && SlotCode(move, *side, gameInstance) == GameMessageCode::OK;
}

GameMessageCode GameMessageController::SlotCode(const MoveParts& move, const GameUser& side,
                                                const GameInstance& gameInstance) {
    const CardInstance* card = move.card;
    const CardSlot* slot = move.slot;
    switch (move.type) {
        case GameMessageType::BLOOD_ABILITY:
        case GameMessageType::CAST_SORCERY_SPELL:
        case GameMessageType::ACTIVATE_RELIC:
            // A missing card, a missing slot, a slot off the field and a target the card rejects
            // all give the same code. The null tests must stay first, because the later ones
            // dereference both pointers.
            if (!card || !slot || !isFieldSlot(gameInstance, *slot) ||
                !ValidateTarget(side, *card, slot, gameInstance))
                return GameMessageCode::INVALID_TARGET;
            return GameMessageCode::OK;
        case GameMessageType::SUMMON_MINION:
            if (!card)
                return GameMessageCode::INCORRECT_CARD_TYPE;
            // An occupied slot is judged before its owner. A card without consume aimed at an
            // occupied enemy slot therefore reports SLOT_FULL, and only an empty enemy slot
            // reports NOT_PLAYER_SLOT.
            if (slot && slot->card) {
                if (!card->hasConsume())
                    return GameMessageCode::SLOT_FULL;
                const auto* occupant = slot->card->asAttackCard();
                // Even a card with consume cannot take the place of a champion, or of an occupant
                // that is veiled or invulnerable.
                if (slot->card->isChampion() ||
                    (occupant && (occupant->veiled || occupant->invulnerable)))
                    return GameMessageCode::INVALID_TARGET;
            }
            // A null slot skips the block above and is refused here, since it is no slot of the
            // side.
            if (!isOwnFieldSlot(side, slot))
                return GameMessageCode::NOT_PLAYER_SLOT;
            return GameMessageCode::OK;
        default:
            return GameMessageCode::OK;
    }
}

bool GameMessageController::ValidateTarget(const GameUser& gameUser,
                                           const CardInstance& castableCard,
                                           const CardSlot* targetSlot, const GameInstance&) {
    // The rule itself lives in the card's definition, which is also told whether the slot is the
    // side's own. An instance without a definition has no valid target.
    return targetSlot && castableCard.card &&
           castableCard.card->isTargetValid(*targetSlot, isOwnFieldSlot(gameUser, targetSlot));
}

// A side without a champion counts as having 0 of both resources, so it can still pay for a card
// that costs nothing. Mana is tested first: with 3 mana and 1 blood, a card costing 4 and 2
// reports INSUFFICIENT_MANA. Having exactly the cost is enough.
GameMessageCode GameMessageController::ValidateCost(const GameUser& gameUser,
                                                    const CardInstance& card) {
    const auto champion = gameUser.champion();
    const std::int32_t mana = champion ? champion->manaCurrent : 0;
    const std::int32_t blood = champion ? champion->skillCurrent : 0;
    if (mana < card.manaCost)
        return GameMessageCode::INSUFFICIENT_MANA;
    if (blood < card.bloodCost)
        return GameMessageCode::INSUFFICIENT_BLOOD;
    return GameMessageCode::OK;
}

// Equipment is paid in blood alone; a mana cost on the card is not looked at.
GameMessageCode GameMessageController::ValidateEquipmentCost(const GameUser& gameUser,
                                                             const CardInstance& equipment) {
    const auto champion = gameUser.champion();
    if ((champion ? champion->skillCurrent : 0) < equipment.bloodCost)
        return GameMessageCode::INSUFFICIENT_BLOOD;
    return GameMessageCode::OK;
}

GameMessageCode GameMessageController::ValidateRelicCost(const GameUser& gameUser,
                                                         const CardInstance& relic) {
    const auto champion = gameUser.champion();
    // A relic's manaCost is measured against the champion's relicWell, not its current mana. With
    // manaCurrent 9 and relicWell 2, a relic costing 3 is refused, and the shortage is still
    // reported as INSUFFICIENT_MANA.
    if ((champion ? champion->relicWell : 0) < relic.manaCost)
        return GameMessageCode::INSUFFICIENT_MANA;
    return GameMessageCode::OK;
}

}  // namespace qm
