#include "battle/flow/battle_server_link.h"

namespace qm {

namespace {

std::string messageName(const BattleServerLink::Frame& frame) {
    if (!frame.is_object())
        return {};
    auto it = frame.find("message");
    return it != frame.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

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

}  // namespace qm
