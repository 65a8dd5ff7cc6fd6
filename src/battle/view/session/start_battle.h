#pragma once
// The one road from a screen that has prepared a battle to the battle screen.
//
//   startBattle(info)  "STARTED_BATTLE" posted, the record kept and stored in the session, then
//                      routed: a versus battle against bots asks the server for one, matchmaking
//                      and practice open SEEK_GAME, a challenge starts it; all three come back
//                      through goToBattle. Every other battle shows LOADING_BATTLE and sends the
//                      play request, whose reply calls goToBattle.
//   enterBattle(info,  a battle whose state is already made (the client's local battle): the
//               state)  event posted, the record and the state kept and stored, the header
//                      hidden, then goToBattle; no play request.
//   goToBattle(state)  a challenge's popups destroyed, LOADING_BATTLE shown (never twice),
//                      SELECT_DECK out of the history, then preloadAssets on the session object.
//   preloadAssets      0.1 s for the loading view to draw; menus' memory released, battle
//                      memory asked; the music; the preloader reset, the background, the
//                      components and (effects on) the effects listed; when all are loaded,
//                      SEEK_GAME out of the history and BATTLE opened. At the end of the frame
//                      in which BATTLE finished opening, LOADING_BATTLE starts its exit.
// Static state; the tasks run on BattleSession::taskHost(). Main thread only.
#include "core/services/hook.h"
#include <functional>
#include <memory>
#include <string>

#include "engine/task.h"

namespace qm {

class BattleInfo;
class GameInstance;
class MenuController;
class Mission;

class StartBattle {
  public:
    static constexpr const char* STARTED_BATTLE = "STARTED_BATTLE";
    static constexpr double PRELOAD_WAIT = 0.1;

    static const std::shared_ptr<BattleInfo>& battleInfo() { return battleInfo_; }
    static const std::shared_ptr<Mission>& mission() { return mission_; }

    // Calls out to areas above the battle screen; each default logs one line and goes on.
    struct Hooks {
        Hook<void(const std::shared_ptr<BattleInfo>&)> startChallenge;  // ChallengeManager
        Hook<void()> challengeBattleStarts;  // ChallengeManager.startBattle
        Hook<bool()> tutorialActive;
        Hook<void()> resetPlayedCheckpoints;  // TutorialManager
        // The play request; by default PlayGameService.sendPlayMessage.
        Hook<void(const BattleInfo&,
                           std::function<void(std::shared_ptr<GameInstance>, const std::string&)>)>
            sendPlayMessage;

        // Lists every member, for the report of hooks left at their defaults.
        void members(HookVisitor& v);
    };
    static Hooks& hooks();
    static void restoreDefaults();

    static void startBattle(std::shared_ptr<BattleInfo> aBattleInfo);
    static void goToBattle(std::shared_ptr<GameInstance> gameInstance);
    static void enterBattle(std::shared_ptr<BattleInfo> aBattleInfo,
                            std::shared_ptr<GameInstance> gameInstance);
    static void onStartBattleSuccess(std::shared_ptr<GameInstance> gameInstance,
                                     const std::string& response);
    static void showLoadingBattle();
    static void checkPlayMusic();
    static void onStartedBattle(MenuController*);

    // Back to the start of a process (tests).
    static void reset();

  private:
    static void keepBattleInfo(const std::shared_ptr<BattleInfo>& aBattleInfo);
    static engine::Task preloadAssets(std::shared_ptr<GameInstance> gameInstance);
    static engine::Task removeLoadingDialog();
    static void onPreloadDone();

    static inline std::shared_ptr<BattleInfo> battleInfo_;
    static inline std::shared_ptr<Mission> mission_;
};

}  // namespace qm
