#pragma once
// The popups at the end of a battle. Both wait for the server's game-over record (kept by
// ExitBattle): checked at once and at the end of every frame until it arrives. A button pressed
// before then shows the loading icon ("loading_finishing_battle") and, if the record is still
// missing 10 s later, the error popup ("error_title", "service_error_unexpected" with
// "ERR_SERVICE_TIMEOUT"); a record that arrives later is still taken. The last button pressed
// wins and runs once the popup may continue: Continue (also Escape and Return) goes back, the
// market button leads to MARKET_PACK, upgrade to COLLECTION, each through ExitBattle.
//
// The subsystems a result reaches (level bar, ascension, reward dialog, quests, champion
// suggestion, campaign progress) are called through `hooks`; each default logs one line and the
// step goes on. During automatic test play the popups stay inert. Main thread only.
#include "core/services/hook.h"
#include <functional>
#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

class BattleInfo;
class ChampionFrameEndBattleUI;
class GameOverNotification;
class MenuController;
class Reward;

class BattleResultPopup : public engine::Component {
  public:
    static constexpr const char* NEXT_BATTLE_RESULT_STEP = "NEXT_BATTLE_RESULT_STEP";
    static constexpr double RESULT_TIMEOUT = 10.0;
    static constexpr double QUEST_STEP_DELAY = 1.0;

    struct Hooks {
        // The victory popup's object once it starts, and again once the result is in (null
        // then): the screens above put their widgets (experience bar, reward scroll) in it.
        Hook<void(engine::GameObject& popup, const GameOverNotification* result)>
            dressVictory;
        // The level bar from the started to the finished champion; calls onFinish at its end.
        Hook<bool(const BattleInfo&, std::function<void()> onFinish)> playAnimLevel;
        Hook<void()> stopAnimLevel;
        // Whether the champion reached a higher level in the battle; starts the ascension when
        // it did (which posts NEXT_BATTLE_RESULT_STEP at its end).
        Hook<bool(const BattleInfo&, const GameOverNotification&)> ascend;
        // Opens REWARD_ITEM with the title and body keys; false when it cannot.
        Hook<bool(const Reward&, const std::string& titleKey, const std::string& body)>
            showRewardDialog;
        // Hands the result's quest progress to the quest manager and opens its dialogs.
        Hook<void(const GameOverNotification&)> showQuestProgress;
        // Opens SUGGEST_CHAMPION, which starts the exit when it closes; false when it cannot.
        Hook<bool()> suggestChampion;
        // The campaign: the mission played last, won, and whether it is the campaign's last.
        Hook<void(const BattleInfo&)> setLastPlayedMission;
        Hook<void(const BattleInfo&)> onWonSelectedMission;
        Hook<bool(const BattleInfo&)> isLastMission;
        // The user's tutorial is done (checkpoint above 6; none or 0 counts as done).
        Hook<bool()> tutorialFinished;

        // Lists every member, for the report of hooks left at their defaults.
        void members(HookVisitor& v);
    };
    static Hooks& hooks();
    static void restoreDefaults();

    engine::Ref<MenuController> menuController;
    // The champion's picture and level bar (set in the template).
    engine::Ref<ChampionFrameEndBattleUI> _championFrame;
    std::shared_ptr<GameOverNotification> _gameOverNotification;
    std::function<void()> _waitingClickAction;
    std::shared_ptr<BattleInfo> _battleInfo;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void endBattleResponseReceived(std::shared_ptr<GameOverNotification> notification);
    virtual void onClickContinue();
    void onClickMarket();
    void onClickUpgrade();
    void checkRunWaitingClick();
    virtual bool canContinue() const { return hasServerNotification(); }
    bool hasServerNotification() const { return _gameOverNotification != nullptr; }
    bool checkShowQuest();
    bool inert() const { return inert_; }

  protected:
    virtual void onStart() {}
    virtual void onBattleResponseReceived() {}
    virtual void startExit();
    // What runs once the popup has played its exit (the popup is gone by then).
    virtual std::function<void()> onExitDialog() const;
    void listenToNextStep(std::function<void()> onStep);
    void doContinue() { startExit(); }
    void doGoToMarket();
    void doGoToUpgrade();

  private:
    engine::Task waitForResult();
    engine::Task resultTimeout();
    bool inert_ = false;
    bool waitingShown_ = false;
    engine::TaskHandle timeout_;
};

}  // namespace qm
