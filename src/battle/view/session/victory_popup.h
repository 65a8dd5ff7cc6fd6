#pragma once
// The victory popup: the victory stinger and loop, then, once both the result and the entry
// animation are in, the steps in order, one at a time (a skipped step advances in the same
// call): the level bar, the ascension, the reward dialog (a card pack or a card), the quest
// progress (NEXT_BATTLE_RESULT_STEP 1 s later), and Finish, where a button pressed earlier takes
// effect. Continue during the level bar skips it; Continue twice starts one exit.
#include <map>

#include "battle/view/session/battle_result_popup.h"

namespace qm {

class VictoryPopup : public BattleResultPopup {
  public:
    static constexpr const char* TEMPLATE = "Victory Popup";
    static constexpr const char* STINGER = "mus_victory_stinger";
    static constexpr const char* LOOP = "mus_victory_loop";

    enum class Step {
        FinishServerAndAnim = 0,
        LevelBarAnim = 1,
        Ascend = 2,
        RewardsDialogs = 3,
        Quest = 4,
        Finish = 5
    };

    Step _currentStep = Step::FinishServerAndAnim;
    bool _finishEnterAnim = false;
    std::shared_ptr<Reward> _winnerRewards;
    bool _waitingFlyRewards = false;
    bool _ascended = false;

    void awake() override;
    bool canContinue() const override { return _currentStep == Step::Finish; }
    void onClickContinue() override;
    void onFinishStartDialog();
    void goNextStep();

  protected:
    void onStart() override;
    void onBattleResponseReceived() override;
    void startExit() override;

  private:
    void levelBarAnim();
    void ascend();
    void rewardsDialogs();
    void quest();
    std::map<Step, void (VictoryPopup::*)()> _stepsActions;
};

}  // namespace qm
