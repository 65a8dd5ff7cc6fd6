#pragma once
// The glory path's season-pass panel. It reads the current path once, when made. Prologue: its
// name ("glory_path_prologue_name") and text, no countdown, buy button or premium icon, the flag
// in the disabled colour. Season: the countdown "season_ends" to the season's end (the server
// date less the user's offset; FINISH_SEASON at zero; none on the content's last season), the
// premium icon and a white flag with the pass, else the disabled colour and the buy button when
// the season has a price. "PURCHASED_SEASON" refreshes it.
#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "progression/view/bus_listener.h"

namespace qm {

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class GloryPath;
class TimerText;

class GloryBuyPanel : public engine::Component {
  public:
    static constexpr const char* kPrologueName = "glory_path_prologue_name";
    static constexpr const char* kSeasonEnds = "season_ends";

    engine::Ref<TimerText> _timer;
    engine::Ref<engine::Text> _prologueText;
    engine::Ref<engine::GameObject> _buttonBuyUpgrade;
    engine::Ref<engine::Image> _premiumFlag;
    engine::Ref<engine::GameObject> _premiumIcon;
    engine::Color _colorDisableFlag{0.45f, 0.45f, 0.5f, 1.f};
    engine::Ref<engine::Text> _textTitle;
    engine::Ref<engine::Text> _textBody;
    std::shared_ptr<GloryPath> _gloryPath;

    void awake() override;
    void onDestroy() override;

    void updateState();
    void setPrologueMode();
    void setSeasonMode();
    void setTimer();
    void onPurchasedSeason() { updateState(); }
    void onFinishSeason();
    void onClickBuyUpdated();

  private:
    BusListener purchased_;
};

}  // namespace qm
