#pragma once
// A probe of the game server's REST side for test scenes: once shown, it sends one GET of quest
// 19 to the configured server with the JSON Accept header and, when the login's store holds one,
// the session token, and waits frame by frame until it ends. The reply is not read; the token is
// never logged. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/component.h"
#include "platform/http_client.h"

namespace qm {

class connection : public engine::Component {
  public:
    static constexpr std::string_view PATH = "/velmoria/services/quests/19";

    void start() override;

    // What the probe sends: the configured server's address with PATH, and its headers.
    static std::string url();
    static platform::HttpOptions options();
    // True once the request has ended (also when it could not be sent).
    bool isDone() const { return done_; }

  private:
    engine::Task send();

    std::unique_ptr<platform::HttpRequest> request_;
    bool done_ = false;
};

}  // namespace qm
