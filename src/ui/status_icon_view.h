#pragma once
// The view of one status icon over a card: its image, the tooltip's side and the record shown.
// The battle view's status icons complete this class (subtext, tooltip texts, attached effect).
#include "battle/flow/view/battle_effects_view.h"
#include "engine/component.h"
#include "engine/object.h"
#include "ui/card_size.h"

namespace qm {

namespace engine {
class Image;
}
class CardBattleView;

// Where the ability details of a zoomed card or an icon's tooltip open.
enum class AbilitiesZoomContentArrangement {
    MIXED = 0,
    ALL_LEFT = 1,
    ALL_RIGHT = 2,
    ABOVE = 3,
    BELOW = 4
};

class StatusIconView : public engine::Component {
  public:
    StatusIconView() = default;
    StatusIconView(const StatusIconView&) = default;

    engine::Ref<engine::Image> image;
    AbilitiesZoomContentArrangement tooltipArrangement = AbilitiesZoomContentArrangement::ABOVE;
    StatusIcon status;

    // Names the object after the record and loads the icon's sprite for the size.
    virtual void setup(CardBattleView* battleView, const StatusIcon& record, CardSize size,
                       int viewLayer);
    virtual void setupForBattleViewLayer(int viewLayer) { layer_ = viewLayer; }
    // Hides the attached effect.
    virtual void hideObjects() { ++hidden_; }

    int viewLayer() const { return layer_; }
    int setupCount() const { return setups_; }
    int hideCount() const { return hidden_; }

    // The icon sprite of a template: its lower-case name, "_large" for a large card.
    static std::string imageName(AbilityTemplateName templateName, bool isLargeCard);

  private:
    int layer_ = 0;
    int setups_ = 0;
    int hidden_ = 0;
};

}  // namespace qm
