#pragma once
// One amount flying from a reward item view to its header item. The flying copy of the icon is
// made under the header item at the start icon's world position; at the end of that frame the
// header item is told (startIconFlightTo), then the copy moves in kTimeFly s (quadratic ease-out)
// to the item's fly-to point, scales linearly to (0.5, 0.5, 1) and fades out over the last
// kFadeSeconds. On arrival the header item counts up (finishIconFlightTo); a view disabled or
// destroyed mid-flight credits at once the same way. No header item for the type: nothing flies
// and no counter changes; an inactive view only plays the sound.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class CanvasGroup;
class GameObject;
class Image;
}  // namespace engine
class RewardFlightTarget;
class RewardItemUI;

class RewardFlyToHeader : public engine::Component {
  public:
    static constexpr float kTimeFly = 0.5f;
    static constexpr float kFadeSeconds = 0.1f;
    static constexpr float kArrivalScale = 0.5f;

    bool _hideOnFly = false;
    engine::Ref<engine::GameObject> _effects;
    std::string _startVFXName = "newRewardClaim_Source";
    std::string _proyectileVFXName = "newRewardClaim_Projectile";
    engine::Ref<engine::GameObject> _startVFX;
    bool _amountAdded = false;
    // A flight on an object of its own takes the object with it when it lands.
    bool _destroyOnComplete = false;
    float _timeFly = kTimeFly;

    void initReward();
    void startFlying(std::int64_t amount, std::string type, engine::Image* iconStart);
    void startFlying(std::int64_t amount);
    void playClaim();
    void beginMoving(engine::Vector3 origin, engine::Vector3 target);
    void updateValueAlpha(float value);
    void onComplete();
    bool flying() const { return _flying; }
    engine::GameObject* flyingIcon() const { return _icon.get(); }
    const std::string& type() const { return _type; }

    void onDisable() override { onComplete(); }
    void onDestroy() override { onComplete(); }

  private:
    engine::Ref<engine::GameObject> _icon;
    engine::Ref<engine::CanvasGroup> _iconCanvasGroup;
    RewardFlightTarget* _headerItem = nullptr;
    std::int64_t _amount = 0;
    bool _flying = false;
    std::string _type;
    engine::Ref<engine::Image> _iconStart;
    engine::Ref<RewardItemUI> _rewardHide;
};

}  // namespace qm
