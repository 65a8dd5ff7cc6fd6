#pragma once
// The wait before a battle played through the server may begin. The battle view hands it the
// start callback; the check lives as a component on the view's object while it waits: it shows
// the waiting popup, says "gameJoined" (again every 2.7 s until the game is joined, and after
// every login), asks for the battle state every 5 s while joined but not started, and calls the
// start callback once the battle-started event comes. A game that finished without starting
// counts as started; a cancelled one is left, or for a versus battle offers giving up or seeking
// again. No remote game leaves the battle at once. Main thread only; the popup is shown exactly
// while the component exists.
#include <functional>
#include <string>
#include <string_view>

#include "core/services/notification_manager.h"
#include "engine/component.h"

namespace qm {

class BattleServerLink;
class BattleView;

class BattleStartChecker : public engine::Component {
  public:
    static constexpr float GAME_JOINED_RESEND_THRESHOLD = 2.7f;
    static constexpr float GET_BATTLE_STATE_THRESHOLD = 5;
    // Posted by the session's network layer.
    static constexpr std::string_view BATTLE_FINISHED_ABRUPTLY = "BATTLE_FINISHED_ABRUPTLY";
    static constexpr std::string_view LOGIN_SUCCESS = "LOGIN_SUCCESS";

    // The entry for a battle played through the server; `link` is the battle's server link.
    static void beginWaitForBattleStart(BattleView& battleView, BattleServerLink& link,
                                        std::function<void()> onRemoteBattleStartedCallback);

    void init(BattleView& battleView, BattleServerLink& link,
              std::function<void()> onRemoteBattleStartedCallback);
    void sendGameJoined();
    void getBattleState();
    void stop(const std::string& reason);
    void onBattleCancelled();

    void onRemoteBattleStarted();
    void onBattleFinishedAbruptly();
    void onLogin();

    void awake() override;
    void update() override;
    void onDestroy() override;

    float totalTime = 0;
    float gameJoinedTime = 0;
    float getBattleStateTime = 0;

  private:
    void unregister();

    std::function<void()> onRemoteBattleStartedCallback_;
    BattleView* battleView_ = nullptr;
    BattleServerLink* link_ = nullptr;
    NotificationManager* bus_ = nullptr;
    bool stopped_ = false;
};

}  // namespace qm
