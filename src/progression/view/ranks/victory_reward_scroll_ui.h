#pragma once
// The reward scroll of the victory popup: what the won battle gave (cards as closed boxes) and,
// for a reward with glory, the glory bar counting up by it. It stays invisible (its group at
// alpha 0, still in place) without the battle's record, for a friend challenge, and for a
// campaign or tutorial battle whose expected reward holds no resource. Main thread only.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class Text;
}
class BattleInfo;
class GloryBarLevelUI;
class Reward;
class RewardsLoaderUI;

class VictoryRewardScrollUI : public engine::Component {
  public:
    static constexpr const char* CLOSE = "ScrollClose";
    static constexpr double kCloseDelay = 0.1;

    engine::Ref<RewardsLoaderUI> _rewardsLoader;
    engine::Ref<engine::Text> _maxGloryText;
    engine::Ref<GloryBarLevelUI> _gloryBarLevelUI;
    std::shared_ptr<Reward> reward;
    bool showingScroll = true;

    // Whether the scroll shows for that battle (null: none was played).
    static bool showsFor(const BattleInfo* battle);
    void checkShowRewardScroll();
    void setReward(std::shared_ptr<Reward> won);
    bool flyRewards() const { return false; }
    void startCloseAnim();

  private:
    engine::Task closeRoutine();
};

}  // namespace qm
