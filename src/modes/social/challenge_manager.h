#pragma once
// A battle between two friends, carried on both sides from the invitation to the battle's start:
// the sender invites an online friend, the receiver accepts or declines (declined as PLAYER_BUSY
// when busy), both choose a deck, each waits for the other's, and the battle starts when the
// server reports the game. Each refusal writes an error line and changes nothing. A request error
// never opens the shell's error popup: an error code with a text of its own ends the challenge
// silently, one without toasts the raw error and keeps the state. An invitation that arrives
// during a challenge is declined PLAYER_BUSY by its own id and the challenge under way stays the
// session's current one. A cancellation push closes the challenge popups before its message.
// The views are reached through ModesHooks. Static; main thread only.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/content/json_enum.h"
#include "core/user/challenge.h"

namespace qm {

class FriendData;

class ChallengeManager {
  public:
    QM_NESTED_ENUM(State, Idle = 0, SentChallenge = 1, RecieveChallenge = 2,
                   WaitingStartChallenge = 3, WaitingStartBattle = 4)
    QM_NESTED_ENUM(ReasonDecline, PLAYER_DISCONNECTED = 0, PLAYER_BUSY = 1, PLAYER_CANCELED = 2)

    // Before the wait popup shows.
    static constexpr double WAIT_POPUP_DELAY_SECONDS = 1.5;

    static void init();
    static void createChallange(const FriendData& invited);
    static void acceptChallenge();
    static void declineChallenge() { declineChallenge(ReasonDecline::PLAYER_CANCELED); }
    static void declineChallenge(ReasonDecline reason);
    static void startChallenge();
    static void startBattle();

    static void onNotificationChallengeAcepted();
    static void onNotificationChallengeInvite();
    static void onNotificationCanceledChallenge(const std::optional<std::string>& reason);
    static bool onErrorService(const std::string& error, int code);

    static std::shared_ptr<Challenge> getCurrentChallenge();
    static std::shared_ptr<BasicUser> getChallengeSenderName();
    static std::shared_ptr<BasicUser> getChallengeRecieverName();
    static std::string getOpponentName();
    static std::string getOpponentId();
    static bool isWaitingChallenge() { return _state == State::WaitingStartChallenge; }
    static bool hasSentChallenge() { return _state == State::SentChallenge; }
    static bool checkCanRecieveChallenge();
    static State state() { return _state; }

    // Back to the state of a new application run (tests and tools).
    static void unload();

  private:
    static void goToSelectedDeck();
    static void endChallenge();
    static void showingOpponentSelectingDeck();
    static void stopWaitTask();
    static std::shared_ptr<BasicUser> opponent();

    static inline State _state = State::Idle;
    static inline bool _challengeCreator = false;
    static inline std::function<void()> _stopWaitTask;
    // The challenge under way, kept apart from the session's record that every invitation
    // replaces.
    static inline std::shared_ptr<Challenge> _underWay;
};

}  // namespace qm
