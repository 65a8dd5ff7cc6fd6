/*
 * Stands in for the server by storing sent frames and handing back prepared replies and results.
 * Requests are matched to replies by the frame's "message" string, while results go through a
 * queue and a handler.
 */
#include "battle/flow/recording_server_link.h"

#include "battle/flow/messages/game_message.h"
#include "core/services/notification_manager.h"

namespace qm {

namespace {

std::string messageName(const BattleServerLink::Frame& frame) {
    // A frame that is no object, or has no string under "message", yields an empty name instead of
    // a JSON exception.
    if (!frame.is_object())
        return {};
    auto it = frame.find("message");
    return it != frame.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void RecordingServerLink::declareBattleStarted() {
    if (!flags || flags->started)
        return;
    // Set before posting, so a listener that calls back in finds the battle started and posts
    // nothing twice.
    flags->started = true;
    NotificationManager::post(NotificationManager::REMOTE_BATTLE_STARTED_EVENT);
}

void RecordingServerLink::sendRequest(const Frame& frame, ReplyHandler onReply) {
    sent.push_back(frame);
    auto it = replies.find(messageName(frame));
    if (it != replies.end() && onReply)
        onReply(it->second);
}

void RecordingServerLink::sendAttackFinished() {
    if (!remoteGameFinished)
        sent.push_back(Frame{{"message", "attackFinished"}});
}

std::vector<BattleServerLink::Frame> RecordingServerLink::sentNamed(
    const std::string& message) const {
    std::vector<Frame> out;
    for (const auto& frame : sent)
        if (messageName(frame) == message)
            out.push_back(frame);
    return out;
}

std::shared_ptr<GameMessageResult> RecordingServerLink::receiveGameMessage() {
    if (queuedResults.empty())
        return nullptr;
    auto next = queuedResults.front();
    queuedResults.pop_front();
    return next;
}

void RecordingServerLink::deliverResult(std::shared_ptr<GameMessageResult> result) {
    if (!result)
        return;
    // Queued before the handler runs, so the handler can already fetch it with receiveGameMessage;
    // a failure reaches the handler alone.
    if (result->isSuccess())
        queuedResults.push_back(result);
    if (gameMessageHandler)
        gameMessageHandler(std::move(result));
}

}  // namespace qm
