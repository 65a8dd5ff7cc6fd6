#pragma once
// The campaign selection's part of a campaign or difficulty unlocked just now. What it presents
// comes with the return from a battle; until then it has nothing pending: no campaign waits for
// its presentation and Play leaves at once. Main thread only.
#include <memory>

#include "engine/component.h"

namespace qm {

class Campaign;
class CampaignSelectButton;

class CampaignSelectUnlockAnim : public engine::Component {
  public:
    void init() {}
    bool hasToShowUnlockDifficulty(const Campaign&, const CampaignSelectButton*) const {
        return false;
    }
    void onSelectedButton(const std::shared_ptr<Campaign>&, int) {}
    bool isWaitingForUnlockAnim(const Campaign&, int) const { return false; }
    void playUnlockAnim() {}
};

}  // namespace qm
