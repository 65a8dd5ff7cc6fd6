#pragma once
// Matchmaking: asks the server for a remote opponent for one deck on a leaderboard, keeps the
// server's estimate of the wait, cancels on request, and ends the search when a game starts
// (WS_GAME_STARTING, silently), when the server refuses it (WS_SEEK_GAME_FAILED with the error's
// text) or when the user is signed out (WS_SEEK_GAME_FAILED with the reason, unless the sign-out
// resets the game). One instance per session: the session's setupSeekManager hook calls
// setup(connector) when the session object is created (installModes wires it). Main thread only.
//
//   idle --seekGame (complete deck)--> searching --cancel reply 0 / error code > 0 / sign-out /
//   game starting--> idle
//
// A refused start (one running, no deck, a deck that is not complete) sends nothing. Errors of
// the search request with a code 0 or below go to the global handling and the search goes on.
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "core/services/notification_manager.h"

namespace qm {

class NodeConnector;
class UserDeck;
class WSSeek;

class SeekManager {
  public:
    static constexpr std::string_view WS_SEEK_GAME_FAILED = "WS_SEEK_GAME_FAILED";
    static constexpr std::string_view WS_SEEK_GAME_CANCELED = "WS_SEEK_GAME_CANCELED";

    // The session's manager; null before the first setup.
    static SeekManager* Instance();
    // Makes the session's manager (a new session replaces the old one's) and registers it.
    static SeekManager& setupForSession(NodeConnector& ws);
    // Drops the manager and the estimate (a new application run; tests).
    static void unload();

    SeekManager() = default;
    ~SeekManager();
    SeekManager(const SeekManager&) = delete;
    SeekManager& operator=(const SeekManager&) = delete;

    void setup(NodeConnector& ws);
    bool seekGame(std::shared_ptr<UserDeck> deck, const std::string& leaderboardId);
    void cancelSeek();
    bool isSeekingGame() const { return seek_ != nullptr; }
    const WSSeek* seek() const { return seek_.get(); }

    static int secondsWaitTime() { return secondsWaitTime_; }
    static void setSecondsWaitTime(int seconds) { secondsWaitTime_ = seconds; }
    // The "postSeekResult" push.
    static void postSeekResult(const nlohmann::json& data);

  private:
    bool onSeekGameErrorReceived(const std::string& error, int code);
    void onSeekGameError(const std::string& error, bool showAlert);
    void onCancelSeekResultReceived(const nlohmann::json& reply);
    void onGameStarting();
    void onSignOut(const std::any& param);
    void unregister();

    std::shared_ptr<WSSeek> seek_;
    NotificationManager* bus_ = nullptr;
    NotificationCallback gameStarting_;
    NotificationCallback signOut_;
    static inline int secondsWaitTime_ = -1;
};

}  // namespace qm
