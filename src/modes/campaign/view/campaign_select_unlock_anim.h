#pragma once
// The campaign selection's part of a campaign or difficulty unlocked just now (pending actions 5
// and 6). The unlocked campaign opens preselected at its last unlocked difficulty with its Play
// area waiting in chains ("ToUnlock"); Play then breaks the chains, plays the difficulty effect
// of the remembered button 0.5 s later, marks both actions done and posts
// "FINISH_UNLOCK_CAMPAIGN_ANIM" 2 s after the press. With 5 and 6 both pending, the campaign of
// 5 is presented as new. Main thread only.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine::anim {
class Animator;
}
class Campaign;
class CampaignSelectButton;

// The chains over the Play button: shown while the Play area waits, broken by "CampaignBtn_chains".
class UnlockButtonUI : public engine::Component {
  public:
    engine::Ref<engine::anim::Animator> _animator;

    void playUnlock();
    void showWaiting(bool waiting);
    bool breaking() const { return _breaking; }

  private:
    bool _breaking = false;
};

class CampaignSelectUnlockAnim : public engine::Component {
  public:
    static constexpr float kFinishDelay = 2.f;

    engine::Ref<UnlockButtonUI> _unlockButton;
    engine::Ref<engine::anim::Animator> _animator;

    void init();
    void checkUnlockedCampaign();
    bool hasToShowUnlockDifficulty(const Campaign& campaign, CampaignSelectButton* button);
    void onSelectedButton(const std::shared_ptr<Campaign>& campaign, int difficulty);
    bool isWaitingForUnlockAnim(const Campaign& campaign, int difficulty) const;
    void playUnlockAnim();
    void playUnlockedPlayButtonAnim();

    const std::shared_ptr<Campaign>& unlockedCampaign() const { return _unlockedCampaign; }
    bool unlockedDifficulty() const { return _unlockedDifficulty; }

  private:
    void play(const char* state);

    std::shared_ptr<Campaign> _unlockedCampaign;
    bool _unlockedDifficulty = false;
    engine::Ref<CampaignSelectButton> _unlockedSelectButton;
    int _startedDifficulty = 0;
};

}  // namespace qm
