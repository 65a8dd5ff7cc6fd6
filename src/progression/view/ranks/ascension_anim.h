#pragma once
// The ascension sequence after an elixir, run by the elixir panel: the bar fills to the
// champions manager's record with the input blocked; the same level ends there (the caller's
// action, "UPDATED_CHAMPION_ABILITIES", the input back); a new level opens ASCENSION_NOTIFY,
// whose close ("ANIM_ASCENSION") opens ASCENSION_REWARD, whose end ("NEXT_BATTLE_RESULT_STEP")
// ends the sequence. A press while the bar fills skips the fill. The sequence ends on
// "NEXT_BATTLE_RESULT_STEP" only once the reward popup is open, so another dialog's close
// neither reruns the caller's action nor lowers a block this never raised. Main thread only.
#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "progression/view/bus_listener.h"

namespace qm {

class AscensionLevelUI;
class Reward;
class UserChampion;

class AscensionAnim : public engine::Component {
  public:
    enum class State { Idle = 0, AnimBarNumbers = 1, WaitingClickAscend = 2, AnimAscend = 3 };

    engine::Ref<AscensionLevelUI> _ascension;
    std::shared_ptr<UserChampion> _previousUserChampion;
    std::shared_ptr<UserChampion> _userChampion;
    std::shared_ptr<Reward> _reward;
    std::function<void()> _onFinish;
    std::function<void()> _showAnimAscend;
    State state = State::Idle;

    void init(std::shared_ptr<UserChampion> champion);
    void showBarIncreaseXPAnim(std::function<void()> onFinish);
    void onClick() { checkStopBarAnim(); }
    void checkStopBarAnim();
    void onFinishIncreaseXPAnim();
    void showNotifyAscendPopup(std::shared_ptr<Reward> reward);
    void onFinishNotifyAscendPopup();
    void onFinishAscendShowRewards();
    void onFinish();

    void update() override;
    void onDestroy() override;

  private:
    std::shared_ptr<UserChampion> currentRecord() const;
    BusListener notifyClosed_;
    BusListener resultStep_;
};

}  // namespace qm
