/*
 * Connects the battle's server link to the network services. Most sends and polls are forwarded to
 * static services, while generic requests go through the controller. State comes from the
 * controller or from the shared game record, which may be null, so the methods that read that
 * record have an answer for its absence. Replies come back through the handlers the caller passes
 * in.
 */
#include "net/ws_battle_server_link.h"

#include <memory>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "battle/flow/messages/game_message.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_over_notification.h"
#include "core/services/data_store.h"
#include "core/services/logger.h"
#include "net/end_battle_service.h"
#include "net/game_message_service.h"
#include "net/game_server_messages_service.h"
#include "net/json_builder.h"
#include "net/ws_controller.h"
#include "net/ws_game.h"

namespace qm {

namespace {
// Gives a field as plain text: a missing or null field becomes "", a string loses its JSON quotes,
// and other values keep their JSON form, so both 30 and "30" give 30.
std::string textOf(const BattleServerLink::Frame& frame, const char* key) {
    const auto it = frame.find(key);
    if (it == frame.end() || it->is_null())
        return {};
    return it->is_string() ? it->get<std::string>() : it->dump();
}
}  // namespace

WSBattleServerLink::WSBattleServerLink(std::shared_ptr<WSGame> game) : game_(std::move(game)) {}

void WSBattleServerLink::sendBattleStarted(const Frame& frame) {
    BattleService::sendBattleStarted(frame);
}

void WSBattleServerLink::sendGameMessage(const Frame& frame) {
    GameMessageService::sendGameMessageFrame(frame);
}

// The number is ignored; this poll and pollRemoteGame() make the same request.
void WSBattleServerLink::pollGameMessages(std::int32_t) {
    GameMessageService::pollGameMessages();
}

void WSBattleServerLink::pollRemoteGame() {
    GameMessageService::pollGameMessages();
}

void WSBattleServerLink::sendRequest(const Frame& frame, ReplyHandler onReply) {
    WSController* controller = WSController::Instance();
    // Without a controller, or with a frame that is not an object, the request is dropped and
    // onReply is never called.
    if (!controller || !frame.is_object())
        return;
    JsonBuilder builder = JsonBuilder::fromObject(frame);
    controller->sendMessageToBackend(
        builder,
        [onReply = std::move(onReply)](const nlohmann::json& reply, const std::string&) {
            if (onReply)
                onReply(reply);
        },
        nullptr);
}

void WSBattleServerLink::sendSelectionAppeared() {
    GameServerMessagesService::sendSelectionAppeared();
}

void WSBattleServerLink::sendStartingCardsSelected(const std::vector<std::string>& cardIds) {
    GameServerMessagesService::sendStartingCardsSelected(cardIds);
}

void WSBattleServerLink::sendAttackFinished() {
    GameServerMessagesService::sendAttackFinished();
}

bool WSBattleServerLink::isGameFinished() const {
    // The controller's answer takes precedence; the game record is consulted only when there is no
    // controller, and having neither counts as finished.
    if (WSController* controller = WSController::Instance())
        return controller->isGameFinished();
    return !game_ || game_->finished;
}

void WSBattleServerLink::leaveGame() {
    if (WSController* controller = WSController::Instance())
        controller->leaveGame();
}

void WSBattleServerLink::setGameMessageHandler(ResultHandler handler) {
    // Without a game the handler is discarded, not kept for a later one.
    if (game_)
        game_->setMessageCallback(std::move(handler));
}

std::shared_ptr<GameMessageResult> WSBattleServerLink::receiveGameMessage() {
    // Goes through a static method, so it does not depend on game_ being set.
    return WSGame::receiveGameMessage();
}

std::optional<BattleServerLink::RemoteGameFlags> WSBattleServerLink::remoteGameFlags() const {
    if (!game_)
        return std::nullopt;
    // These are copies of the flags at this moment; later changes show only in a new call.
    return RemoteGameFlags{.joined = game_->joined,
                           .started = game_->started,
                           .finished = game_->finished,
                           .cancelled = game_->cancelled};
}

void WSBattleServerLink::sendGameJoined() {
    GameServerMessagesService::sendGameJoined();
}

void WSBattleServerLink::requestBattleState() {
    GameServerMessagesService::getBattleState();
}

void WSBattleServerLink::declareBattleStarted() {
    GameServerMessagesService::onBattleStarted();
}

RngLists WSBattleServerLink::remoteStartDraws() const {
    if (!game_)
        return {};
    // Each list is copied into a new object, so a caller that consumes or changes its draws leaves
    // the game's own lists intact. A null list stays null.
    const auto copy = [](const auto& list) {
        using List = typename std::decay_t<decltype(list)>::element_type;
        return list ? std::make_shared<List>(*list) : nullptr;
    };
    const RngLists& sent = game_->startDraws;
    return {copy(sent.rngInt), copy(sent.rngDouble), copy(sent.uuids)};
}

void WSBattleServerLink::sendEndBattle(const Frame& frame, EndBattleHandler onResult) {
    if (!frame.is_object())
        return;
    const std::string name = frame.value("message", "");
    // Numbers are turned into text here, for example a challengerHp of 12 into "12". A body that
    // is missing, null or an empty string is sent as "{}".
    const EndBattleParameters parameters(
        textOf(frame, "challengerHp"), textOf(frame, "challengedHp"), textOf(frame, "winner"),
        textOf(frame, "turn"), "", textOf(frame, "battleId"), textOf(frame, "gameId"),
        textOf(frame, "body").empty() ? std::string("{}") : textOf(frame, "body"));
    const auto state = DataStore::session().GetData<GameInstance>();
    // Only this exact name asks for an existing result; any other, including a missing one, takes
    // the core service's path.
    if (name == "GetBattleResult")
        EndBattleGetResultService().sendEndGameMessage(parameters, std::move(onResult), state);
    else
        EndBattleCoreService().sendEndGameMessage(parameters, std::move(onResult), state);
}

}  // namespace qm
