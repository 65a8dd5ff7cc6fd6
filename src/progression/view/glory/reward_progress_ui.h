#pragma once
// One node of a reward track: one track (free or premium) of one step. It hides itself when
// created; the bar's init activates it. It is filled once, at the end of its first visible frame
// (label, reward view, state, unselected look); the visibility watcher asks on every frame it
// lies inside the viewport. State objects are found by name: "State" + the state's name.
// A claim goes through the bar's onClickClaim; only when the bar agrees does the node turn
// Claimed and its reward view play the claim.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
class ScrollRect;
class Text;
}  // namespace engine
class ActiveInsideRect;
class Reward;
class RewardProgress;
class RewardsLoaderUI;
class RewardsProgressBarUI;
enum class StateGloryReward : int;

class RewardProgressUI : public engine::Component {
  public:
    static constexpr const char* kLockedSound = "ui_gen_locked";
    static constexpr const char* kSelectSound = "ui_gen_select";
    static constexpr const char* kSoundCategory = "UI_GAME";

    engine::Ref<engine::Text> _amountText;
    engine::Ref<RewardsLoaderUI> _reward;
    engine::Ref<engine::GameObject> _selected;
    engine::Ref<engine::GameObject> _unSelected;
    std::vector<engine::Ref<engine::GameObject>> _statesObjects;
    engine::Ref<engine::GameObject> _claimButton;
    // Template of the claimable effect, made once under the node.
    std::string _forClaimFXTemplate;
    engine::Ref<engine::GameObject> _content;
    std::string _textIdAmount;
    std::string _textIdAmounts;
    engine::Ref<engine::GameObject> _gloryContainer;
    engine::Ref<ActiveInsideRect> _activeRect;
    int _amount = 0;
    engine::Ref<RewardsProgressBarUI> _bar;
    std::function<void(RewardProgressUI*)> _clickCallBack;
    bool _finishInit = false;
    bool _isPremium = false;
    StateGloryReward _state{};
    std::shared_ptr<RewardProgress> rewardProgress;
    bool _showVFXOpen = false;

    void awake() override;

    virtual void init(std::shared_ptr<RewardProgress> reward,
                      std::function<void(RewardProgressUI*)> clickCallBack, int amount,
                      RewardsProgressBarUI* bar, bool isPremium);
    virtual engine::Task initDelay();
    virtual void setReward(const std::shared_ptr<Reward>& reward);
    virtual void updateState();
    virtual void setState(StateGloryReward state);
    virtual void checkSetVFX();
    virtual void onClaimed();
    virtual void onClick();
    virtual bool claim(bool showNextZoomPanel);
    virtual bool isVisible() const { return true; }

    void onStartVisible();
    // A node made from a template watches the viewport of the scroll view it is listed in; set
    // before the node wakes, so that its first answer is already right.
    static void watchIn(engine::GameObject& node, engine::ScrollRect* scroll);
    void seRewardProgress(std::shared_ptr<RewardProgress> reward);
    void showGloryContainer(bool show);
    std::shared_ptr<Reward> getReward() const;
    bool isPremium() const { return _isPremium; }
    bool isForClaim() const;
    StateGloryReward getState() const { return _state; }
    void onClickClaim() { claim(false); }
    virtual void onSelect() {}
    virtual void unSelect() {}
    // The claimable effect once made (null before).
    engine::GameObject* forClaimFX() const { return _forClaimFX.get(); }

  protected:
    // The fill of the first visible frame: the label and the reward view.
    virtual void fillStep() { seRewardProgress(rewardProgress); }
    // Hides every state object and shows those named "State" + the state's name.
    void showStateObjects(const std::string& stateName);
    void playClickSound() const;
    // The step's label: its number, through the singular or plural key when set.
    void setAmountLabel(int number);

    engine::Ref<engine::GameObject> _forClaimFX;
};

}  // namespace qm
