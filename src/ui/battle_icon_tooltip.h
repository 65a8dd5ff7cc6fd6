#pragma once
// The press-and-hold tooltip of a status icon: after the hold delay it builds an ability zoom
// panel from `abilitiesZoomViewTemplate` under the shell's tooltip container and shows the
// icon's abilities around the icon, visible at once; the base destroys the panel on release.
// The card view sets the arrangement (below for the opponent's cards, above for the player's).
#include <optional>
#include <string>

#include "battle/flow/view/battle_effects_view.h"
#include "ui/abilities_zoom_content_arrangement.h"
#include "ui/tooltip_base.h"
#include "ui/zoom_view_templates.h"

namespace qm {

class BattleIconTooltip : public TooltipBase {
  public:
    BattleIconTooltip() = default;
    BattleIconTooltip(const BattleIconTooltip&) = default;

    std::string abilitiesZoomViewTemplate = kAbilitiesZoomTemplate;
    AbilitiesZoomContentArrangement arrangement = AbilitiesZoomContentArrangement::ABOVE;
    std::optional<StatusIcon> icon;

    void setup(const StatusIcon& record) { icon = record; }
    void changeArrangement(AbilitiesZoomContentArrangement value) { arrangement = value; }
    void showTooltip() override;
};

}  // namespace qm
