#pragma once
// Friend challenges, sent directly at user level and answered by name + "Result": create (the
// reply's challenge is stored), accept, start (stored again; the game that follows is announced
// with "gameStarted" like any server game) and decline, each with the caller's error callback.
// The pushes "incomingChallenge" (stored, then onIncomingChallenge), "challengeCancelled"
// (onCanceledChallenge with the push's reason, none without one) and "challengeAccepted"
// (onAcceptChallenge) are registered once per connector by init. A text that does not map to the challenge
// record stores nothing. Main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/user/challenge.h"
#include "net/message_handler.h"

namespace qm {

class NodeConnector;

class ChallengeService : public WebsocketServiceBase {
  public:
    class ResponseFriendsChallange {
      public:
        std::string result;
        std::shared_ptr<Challenge> challenge;

        template <class V>
        void fields(V& v) {
            v("result", result);
            v("challenge", challenge);
        }
    };

    using OnSuccess = std::function<void(const std::optional<std::string>& text)>;

    // Set once the pushes are registered on the connector below; another connector (a later
    // session in the same process) registers them anew, else it would never hear a challenge.
    static inline bool hasSetListeners = false;
    static inline const NodeConnector* listenersOn = nullptr;
    static inline std::function<void()> onAcceptChallenge;
    static inline std::function<void()> onIncomingChallenge;
    static inline std::function<void(const std::optional<std::string>& reason)>
        onCanceledChallenge;

    static void init(NodeConnector& ws);
    // The listeners and callbacks forgotten (tests, a new session).
    static void reset();

    static void createChallenge(const std::string& ostravelId, OnSuccess onSuccess,
                                ServiceErrorCallback errorCallback);
    static void acceptChallenge(const std::string& challengeId, OnSuccess onSuccess,
                                ServiceErrorCallback errorCallback);
    static void startChallenge(const std::string& challengeId, const std::string& deckId,
                               OnSuccess onSuccess, ServiceErrorCallback errorCallback);
    static void declineChallenge(const std::string& challengeId, const std::string& reason,
                                 OnSuccess onSuccess, ServiceErrorCallback errorCallback);

    // Stores the challenge of a reply or push text; false when the text does not map or holds
    // none.
    static bool addChallenge(const std::string& message);
    static void successCreatingChallenge(const std::string& message, const OnSuccess& success);

  private:
    static void callService(class JsonBuilder& msg, ::qm::ServiceSuccessCallback onSuccess,
                            ServiceErrorCallback errorCallback);
};

}  // namespace qm
