#pragma once
// The row of the three difficulty buttons (Normal, Hard, Fearless, in this order: the button at
// index d - 1 is difficulty d) for one campaign. A click stores the difficulty in the campaign
// record (which saves it only when selectable) and tells the owner; with blocking, a difficulty
// the campaign cannot select is locked for the life of the button and its click only toasts.
// The row shows the stored difficulty, or the last unlocked one when the stored one cannot be
// selected, without changing the record. Two unlock effects: one played when a difficulty was
// unlocked just now, and a lasting state effect, shown once the button is visible. Main thread.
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
}  // namespace engine
class Campaign;
class CampaignDifficultyUI;
class CampaignSelectButton;
class MaterialToImages;

// "normal", "hard", "fearless": the toasts' key ends.
std::string difficultyNameLower(int difficulty);

class CampaignDifficultyButton : public engine::Component {
  public:
    int difficulty = 1;
    engine::Ref<engine::GameObject> _selected;
    engine::Ref<CampaignDifficultyUI> _campaignDifficulty;
    engine::Ref<engine::GameObject> _unlockedFearlessVFX;
    engine::Ref<engine::GameObject> _unlockedFearlessStateVFX;
    engine::Ref<MaterialToImages> _lockedMaterial;
    bool _locked = false;
    bool _waitingPlayUnlockedAnim = false;

    void onEnable() override;
    void onClick();
    void setSelected(bool show);
    void checkBlock(Campaign& campaign);
    void playJustUnlockedAnim();
    void playUnlockAnimDelayed(float delay);

  private:
    engine::TaskHandle _unlockTask;
};

class CampaignDifficultyUI : public engine::Component {
  public:
    std::vector<engine::Ref<CampaignDifficultyButton>> _difficultyButtons;
    engine::Ref<CampaignSelectButton> _selectButton;
    engine::Ref<CampaignDifficultyButton> _selectedDifficultButton;

    void init(std::shared_ptr<Campaign> campaign, std::function<void(int)> callBackSelected,
              bool blockButton);
    void setCampaign(std::shared_ptr<Campaign> campaign) { init(std::move(campaign), {}, false); }
    void onClick(CampaignDifficultyButton* button);
    void selectDifficulty(CampaignDifficultyButton* button);
    void selectDifficulty(int difficulty);
    CampaignDifficultyButton* getDifficultButton(int difficulty) const;
    CampaignDifficultyButton* getLasttUnlockedDifficultButton() const;
    void playUnlockAnim(float delay);
    void playJustUnlockedAnim();
    void disableAllDifficulty();
    // The difficulty whose marker shows; 0 when none.
    int shownDifficulty() const;
    const std::shared_ptr<Campaign>& campaign() const { return _campaign; }

  private:
    std::shared_ptr<Campaign> _campaign;
    std::function<void(int)> _callBackSelected;
};

}  // namespace qm
