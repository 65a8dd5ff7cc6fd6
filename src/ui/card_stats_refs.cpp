/*
 * Gives the stats box its two widths for the slide and keeps its shield icon, number and gain
 * effect in step with the shield value.
 */
#include "ui/card_stats_refs.h"

#include <string>

#include "battle/flow/view/battle_view_layer.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/card_battle_view.h"

namespace qm {

// Only the width differs between the ends; the height is whatever the box has when asked.
engine::Vector3 CardStatsRefs::getUpSize() const {
    return {kUpWidth, getSizeDelta().y, 0.f};
}

engine::Vector3 CardStatsRefs::getDownSize() const {
    return {kDownWidth, getSizeDelta().y, 0.f};
}

// currentShield starts at -1, so a first value of 0 still gets through and hides the icon.
void CardStatsRefs::SetShield(CardBattleView* battleView, int value) {
    if (!shieldIcon || !shield || value == currentShield)
        return;
    const int before = currentShield;
    currentShield = value;
    shieldIcon->gameObject().setActive(value > 0);
    shield->setText(std::to_string(value));
    // Going from 2 to 5 plays the effect, 5 to 3 does not.
    if (value > 0 && value > before && battleView)
        playShieldGainVFX(battleView);
}

void CardStatsRefs::playShieldGainVFX(CardBattleView* battleView) {
    if (!battleView)
        return;
    // The view is not owned here; the battle view outlives its cards' set-up tasks.
    startTask([this, battleView]() -> engine::Task {
        co_await engine::nextFrame();
        co_await engine::nextFrame();
        // The icon is looked up after the wait, as it may be gone by then.
        if (engine::Image* icon = shieldIcon.get())
            battleView->playEffectAtPosition(kShieldGainEffect, icon->gameObject(),
                                             BattleViewLayer::ABILITY_VFX);
    });
}

}  // namespace qm
