#pragma once
// The ascension on the victory popup: ascend opens ASCENSION_NOTIFY with the champion's new
// level; its close ("ANIM_ASCENSION") plays "victory_ascend", whose end (finishAnimAscend, at
// once without the state) opens ASCENSION_REWARD with the level's reward, the record now and the
// record the battle started with. The reward popup's end posts "NEXT_BATTLE_RESULT_STEP", on
// which the victory popup goes on. Main thread only.
#include <memory>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"
#include "progression/view/bus_listener.h"

namespace qm {

class Champion;
class Reward;
class UserChampion;

class VictoryAscensionAnimator : public engine::Component, public engine::anim::MessageReceiver {
  public:
    static constexpr const char* STATE = "victory_ascend";

    engine::Ref<engine::GameObject> _fxShine;
    std::shared_ptr<UserChampion> _userChampion;
    std::shared_ptr<UserChampion> _startedChampion;
    std::shared_ptr<Reward> _reward;

    // `started`: the champion as the battle started.
    void ascend(std::shared_ptr<UserChampion> started, std::shared_ptr<Reward> reward);
    void showAnimation();
    void finishAnimAscend();
    void showReward();

    void onDestroy() override;
    bool receiveMessage(std::string_view message, const engine::anim::MessageArg& arg) override;

  private:
    BusListener notifyClosed_;
    bool shownReward_ = false;
};

}  // namespace qm
