#pragma once
// The mission complete popup (MISSION_COMPLETE): the beaten enemy champion, the mission's
// completion text, and the campaign-complete wording when the mission is the last one of the
// selected story campaign. Both buttons close it; the opener's continuation and then the
// tutorial's hook run when it is destroyed, not when a button is pressed.
#include <functional>
#include <memory>

#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class Text;
}
class ChampionOnBookUI;
class Mission;

class MissionCompleteController : public engine::Component {
  public:
    engine::Ref<engine::Text> _description;
    engine::Ref<ChampionOnBookUI> _championFrame;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _textButton;

    void init(std::shared_ptr<Mission> mission, int diff, std::function<void()> aOnFinish);
    void onClickClose();
    void onClickContinue();
    void onDestroy() override;
    bool completesCampaign() const { return _completeCampaign; }

  private:
    std::function<void()> _onFinish;
    bool _completeCampaign = false;
};

}  // namespace qm
