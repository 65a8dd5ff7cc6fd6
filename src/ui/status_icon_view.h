#pragma once
// The view of one status icon over a card: its sprite, the number under it, the particle effect
// attached to it and the side its tooltip opens on. The card view keeps a view while its record
// still matches and sets it up again with the new record; setting up the same record twice
// keeps the label and the playing effect (an unchanged card creates nothing and restarts
// nothing). Hiding or destroying the view hides the attached effect.
#include <string>

#include "battle/flow/view/battle_effects_view.h"
#include "engine/component.h"
#include "engine/object.h"
#include "ui/abilities_zoom_content_arrangement.h"
#include "ui/card_size.h"

namespace qm {

namespace engine {
class Image;
}
class AbilityIconSubtext;
class BattleIconTooltip;
class BattleEffect;
class CardBattleView;

class StatusIconView : public engine::Component {
  public:
    StatusIconView() = default;
    StatusIconView(const StatusIconView&) = default;

    engine::Ref<engine::Image> image;
    AbilitiesZoomContentArrangement tooltipArrangement = AbilitiesZoomContentArrangement::ABOVE;
    StatusIcon status;
    engine::Ref<BattleEffect> attachedEffect;
    engine::Ref<AbilityIconSubtext> subtext;
    // Driven by the battle's gestures (managed by others); may be absent.
    engine::Ref<BattleIconTooltip> tooltip;

    // Names the object after the record, shows or drops the number, keeps, replaces or stops the
    // attached effect, and loads the icon's sprite for the size.
    virtual void setup(CardBattleView* battleView, const StatusIcon& record, CardSize size,
                       int viewLayer);
    virtual void setupForBattleViewLayer(int viewLayer);
    // Hides the attached effect.
    virtual void hideObjects();

    // The record's sprite, "_large" for a large card.
    std::string getImageName(CardSize size) const;
    void showSubtext(const std::string& text);
    void hideSubtext();
    void showEffect(CardBattleView* battleView, const std::string& path, int viewLayer);
    void hideEffect();

    int viewLayer() const { return layer_; }
    int setupCount() const { return setups_; }
    int hideCount() const { return hidden_; }
    const std::string& attachedEffectPath() const { return effectPath_; }

    // The icon sprite of a template: its lower-case name, "_large" for a large card.
    static std::string imageName(AbilityTemplateName templateName, bool isLargeCard);

    void onDestroy() override;

  private:
    int layer_ = 0;
    int setups_ = 0;
    int hidden_ = 0;
    std::string effectPath_;
};

}  // namespace qm
