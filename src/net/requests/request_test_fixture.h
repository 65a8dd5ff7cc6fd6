#pragma once
// Test support for the request services without a socket: the bare connector of NetGameTest,
// a step that "writes" every queued request (it then waits for its reply as on a socket, so
// replies match by id), and the backend's answers. Frames keep their texts, with the request id
// shown as N.
#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "net/net_game_fixture.h"

namespace qm::testing {

class RequestTest : public NetGameTest {
  protected:
    // Takes every queued request off the queue as the socket would; their texts go to `written`.
    void flush() {
        const auto queued = connector.queued();
        for (const auto& msg : queued) {
            written.push_back(msg->message);
            writtenIds.push_back(msg->id);
            connector.beforeSendMessage(msg);
        }
    }
    // The frames written so far with their ids as "N".
    std::vector<std::string> frames() const {
        std::vector<std::string> out;
        for (const auto& text : written)
            out.push_back(std::regex_replace(text, std::regex(R"("id":\d+)"), R"("id":N)"));
        return out;
    }
    // The backend's answer to the request with that id; `content` is the inner answer's JSON,
    // or a raw text when given as a string.
    void answer(int id, const nlohmann::json& content, const std::string& result = "OK",
                int resultCode = 0);
    // Answers the last written request as the backend answers `inner`.
    void answerLast(const std::string& inner, const std::string& result = "OK", int code = 0);

    std::vector<std::string> written;
    std::vector<int> writtenIds;
};

}  // namespace qm::testing
