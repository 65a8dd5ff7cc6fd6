#pragma once
// The rewards fly dialog REWARDS_FLY_ANIM: the reward's item views fly in from a start point to
// fixed slots (kArriveSeconds, quadratic ease-out, the icon growing from 0) and shimmer; the
// first dismiss sends every amount to the header, and kCloseSeconds later runs the opener's
// action and closes the dialog. Placement: a pack and exactly one other view take the first two
// slots; a pack with any other count takes the bottom slot, which leaves the slot list; a single
// view takes the centre; otherwise view i takes slot i and views beyond the slots stay put.
// Destroying the dialog stops the shimmer loop and posts "ENABLE_UPDATE_HEADER_VALUES".
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class Reward;
class RewardItemUI;
class RewardsLoaderUI;

class MoveRewardUI : public engine::Component {
  public:
    static constexpr float kArriveSeconds = 0.4f;

    engine::Ref<engine::Image> _icon;
    engine::Ref<engine::Text> _text;
    engine::Ref<engine::GameObject> _effects;
    std::string _movingEffectName = "MovingFX";
    std::string _loopEffectName = "LoopFX";
    std::string _dismissEffectName = "DismissFX";

    void beginMoving(engine::Vector3 origin, engine::Vector3 target);
    void onPresentationFinished();
    void dismiss();

  private:
    void setEffect(const std::string& name, bool on);
};

struct MovingRewardItem {
    engine::Ref<RewardItemUI> _item;
    engine::Vector3 _origin;
    engine::Vector3 _destination;
    void beginMoving();
};

class RewardsFlyAnimController : public engine::Component {
  public:
    static constexpr float kShimmerDelaySeconds = 0.5f;
    static constexpr float kShimmerFadeSeconds = 0.3f;
    static constexpr float kCloseSeconds = 2.f;

    engine::Ref<RewardsLoaderUI> _rewardsLoader;
    engine::Ref<engine::GameObject> _dismissButtonTop;
    engine::Ref<engine::GameObject> _dismissButtonBottom;
    std::vector<engine::Ref<engine::GameObject>> _rewardsPosToGo;
    engine::Ref<engine::GameObject> _bottomRewardPos;
    engine::Ref<engine::GameObject> _centerRewardPos;
    std::vector<MovingRewardItem> _movingRewards;

    void setReward(std::shared_ptr<Reward> reward, engine::Vector3 origin,
                   std::function<void()> onDismiss);
    void onClickDismiss();
    bool clickedDismiss() const { return _clickedDismiss; }
    void onDestroy() override;

  private:
    void place(RewardItemUI* view, engine::Vector3 origin, engine::GameObject* slot);

    std::function<void()> _dismissCallback;
    bool _clickedDismiss = false;
};

}  // namespace qm
