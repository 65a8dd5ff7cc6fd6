#pragma once
// One campaign of the campaign selection: its picture, its difficulty row (without locking) and
// its selected or unselected animation, restored when it shows again once it was selected or
// unselected. A click selects it in the list. Main thread only.
#include <memory>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/event_data.h"

namespace qm {

namespace engine {
class Image;
namespace anim {
class Animator;
}
}  // namespace engine
class Campaign;
class CampaignDifficultyUI;
class CampaignSelectScrollUI;

class CampaignSelectButton : public engine::Component, public engine::PointerClickHandler {
  public:
    static constexpr double kUnlockEffectDelay = 0.5;

    engine::Ref<engine::Image> _image;
    engine::Ref<CampaignDifficultyUI> _difficulty;
    engine::Ref<engine::anim::Animator> _animator;
    bool _selected = false;
    bool _hasFirstSelect = false;
    bool _unlockedNextDifficulty = false;

    void init(CampaignSelectScrollUI* scroll, std::shared_ptr<Campaign> campaign,
              bool unlockedNextDifficulty);
    void select();
    void unSelect();
    const std::shared_ptr<Campaign>& getCampaign() const { return _campaign; }
    void selectDifficulty(int difficulty);
    void playUnlockAnim();
    void onSelectedDifficulty(int difficulty);
    void onPointerClick(engine::PointerEventData&) override { onClick(); }
    void onClick();
    void onEnable() override;

  private:
    void play(const char* state);

    engine::Ref<CampaignSelectScrollUI> _campaigns;
    std::shared_ptr<Campaign> _campaign;
};

}  // namespace qm
