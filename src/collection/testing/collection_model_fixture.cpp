/*
 * Plays the backend for model tests: it answers the messages a connector has written and turns
 * them back into JSON for assertions. A written message is a JSON frame, optionally followed by
 * #BODY_SEPARATOR# and a second JSON body. Both readers cut at that marker first and parse without
 * exceptions, so malformed text gives a discarded value instead of a throw.
 */
#include "collection/model/collection_model_fixture.h"

#include <nlohmann/json.hpp>
#include <string_view>

namespace qm::testing {

// The caller keeps answered between calls as a cursor into written, so a later call replies just
// to messages added since. Messages that expect no reply still move it on.
void answerWritten(NodeConnector& connector, const std::vector<WSMessagePtr>& written,
                   std::size_t& answered) {
    for (; answered < written.size(); ++answered) {
        const auto& msg = written[answered];
        if (!msg->expectsReply())
            continue;
        const auto frame = nlohmann::json::parse(
            msg->message.substr(0, msg->message.find("#BODY_SEPARATOR#")), nullptr, false);
        const std::string inner =
            frame.is_object() && frame.contains("content") && frame["content"].is_object()
                ? frame["content"].value("message", "")
                : std::string();
        // An inner message "load" is answered as "loadResult". The content is dumped to a string
        // of its own, so the reply carries JSON inside JSON.
        const nlohmann::json reply{
            {"message", "backendMessageResult"},
            {"id", msg->id},
            {"result", "OK"},
            {"resultCode", 0},
            {"content", nlohmann::json{{"message", inner + "Result"}}.dump()}};
        connector.onMessageReceived(reply.dump());
    }
}

std::vector<nlohmann::json> CollectionModelTest::sentInner() {
    flush();
    std::vector<nlohmann::json> out;
    for (const auto& msg : written) {
        const std::string& text = msg->message;
        const auto separator = text.find("#BODY_SEPARATOR#");
        auto frame = nlohmann::json::parse(text.substr(0, separator), nullptr, false);
        if (!frame.is_object() || !frame.contains("content"))
            continue;
        auto inner = frame["content"];
        if (separator != std::string::npos)
            inner["body"] = nlohmann::json::parse(
                text.substr(separator + std::string_view("#BODY_SEPARATOR#").size()), nullptr,
                false);
        // Not part of the sent content: awaited tells a test whether the frame carried an id.
        inner["awaited"] = frame.contains("id");
        out.push_back(inner);
    }
    return out;
}

std::vector<std::string> CollectionModelTest::sentNames() {
    std::vector<std::string> names;
    for (const auto& inner : sentInner())
        names.push_back(inner.value("message", ""));
    return names;
}

}  // namespace qm::testing
