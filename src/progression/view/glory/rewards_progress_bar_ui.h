#pragma once
// A horizontal, scrollable reward track: one node per track of every step, each at its step's
// amount, the fill and a marker at the user's progress. The recruit-a-friend panel uses it as
// it is; the glory path derives from it and replaces most of the virtual operations.
//
// Contract: init() stores the steps and starts onInit as a task of the bar; nodes are created
// over several frames, nearest to the selected step first (selected, -1, +1, -2, +2, ...), a
// 0.001 s wait after each of the first ten of an active bar (0.1 s inactive), then 0.1 s; until
// creation ends _rewardsUI is in creation order, afterwards sorted by amount (stable). Amounts
// map to x through InverseLerp(getStartAmountFrom(), getMaxAmountForBar(), amount) times the
// container's width; the fill is exactly 1 at _maxAmount. A step without a reward on a track
// has no node there; an empty step list makes no node.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class ScrollRect;
}  // namespace engine
class RewardProgress;
class RewardProgressUI;
enum class StateGloryReward : int;

// (v - a) / (b - a) clamped to 0..1; 0 when a equals b.
float inverseLerp(float a, float b, float v);

class RewardsProgressBarUI : public engine::Component {
  public:
    using Steps = std::vector<std::shared_ptr<RewardProgress>>;

    static constexpr double TIME_GO_NEXT_REWARD = 0.3;
    static constexpr int kFastNodes = 10;
    static constexpr double kFastWait = 0.001;
    static constexpr double kSlowWait = 0.1;
    static constexpr const char* kNodeName = "{0} Amount {1}";

    engine::Ref<engine::Image> _background;
    engine::Ref<engine::GameObject> _rewardsContainer;
    std::string _templateReward;
    std::string _templateRewardPremium;
    engine::Ref<engine::GameObject> _labelAmount;
    engine::Ref<engine::ScrollRect> _scrollRect;
    int _centerOffset = 0;
    float _pixelPerProgress = 230.f;
    float _paddingLeft = 0.f;
    float _paddingRight = 0.f;
    bool _activeBar = true;
    int _currentAmount = 0;
    int _maxAmount = 0;
    Steps _rewards;
    std::vector<engine::Ref<RewardProgressUI>> _rewardsUI;

    virtual void init(std::function<void()> onClaimAllRewards, Steps rewards, int maxAmount,
                      int currentAmount);
    virtual engine::Task onInit(std::function<void()> onClaimAllRewards);
    virtual std::string getRewardTemplate(const RewardProgress& reward, bool premium) const;
    virtual void setProgress(int amount);
    virtual void centerOnObject(engine::GameObject* obj, bool anim);
    virtual float getMaxAmountForBar() const;
    virtual int getFirstIndexOnState(StateGloryReward state, const Steps& rewards) const;
    virtual int getCurrentAmount() const;
    virtual float getStartAmountFrom() const;
    virtual int getOffsetCenter() const;
    virtual void setObjectOffset(engine::GameObject* parent, engine::GameObject* obj,
                                 float fraction);
    virtual void checkShowProgressAmount(int amount);
    virtual void onClickReward(RewardProgressUI* node);
    virtual void setRewardPosition(engine::GameObject* obj, const RewardProgress& reward);
    virtual bool onClickClaim(RewardProgress& reward, bool premium, bool showPanelSelected);
    virtual void selectReward(RewardProgressUI* node);

    engine::Task setRewards(Steps rewards, int selectedPos);
    RewardProgressUI* setReward(const std::shared_ptr<RewardProgress>& reward, int amount,
                                bool premium);
    static std::vector<int> getOrderToLoadRewards(const Steps& rewards, int selectedPos);
    void centerOnReward(int pos, bool anim);
    void centerOnProgress();
    void updateLocalPosition(float value);
    static engine::Vector2 getSnapToPositionToBringChildIntoView(engine::ScrollRect& scrollRect,
                                                                 engine::GameObject& child);
    void updateBarSize();
    int getRewardPosFirstToCenter() const;
    static int getRewardClosesToAmount(const Steps* rewards, int amount);
    void selectNextReward(int amount, bool showPanelSelected);
    void selectNextRewardDelay(int amount, double delay, bool showPanelSelected);
    virtual void onClickRewardBonus(RewardProgressUI*) {}
    // Whether every node of the last filling exists.
    bool finishedCreating() const { return _finishedCreating; }

  protected:
    engine::Task selectNextRewardRoutine(int amount, bool showPanelSelected);

    bool _finishedCreating = false;
};

}  // namespace qm
