#pragma once
// The request that opens a battle on the client's rules: a solo match ("PlayGameSolo"), a
// campaign mission ("PlayGameCampaign", "PlayGameCampaignReversed" under the developer console's
// reversed-decks switch) or a tutorial mission ("PlayGameTutorial"), through the backend. The
// reply's "game" body has put the battle state into the session before the reply is read; on
// success the stored game-over record goes, the state is stored again and the caller gets it with
// the reply's text. A reply that left no battle state logs an error and calls nothing. Failures go
// to the global error handling. Main thread only.
#include <functional>
#include <memory>
#include <string>

#include "net/message_handler.h"

namespace qm {

class BattleInfo;
class GameInstance;
class JsonBuilder;

class PlayGameService : public WebsocketServiceBase {
  public:
    // The tutorial's first campaign mission, whose start is an analytics tutorial step.
    static constexpr const char* TUTORIAL_CAMPAIGN_ID = "5d9f4bf50be82060a6117d53";
    static constexpr std::uint64_t TUTORIAL_MISSION_ID = 1001;

    using OnSuccess = std::function<void(std::shared_ptr<GameInstance>, const std::string& text)>;

    static void sendPlayMessage(const BattleInfo& battleInfo, OnSuccess onSuccess);
    // The inner frame sendPlayMessage sends.
    static JsonBuilder playMessage(const BattleInfo& battleInfo);
    static void onPlayReceived(const std::string& text, const OnSuccess& onSuccess);
};

}  // namespace qm
