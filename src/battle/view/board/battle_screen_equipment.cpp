// The battle screen's part of an equipment use: the icon in the champion's equipment widget and
// the board's equipment panel zoomed from it, flown to the target and faded out. Each call is
// recorded as the headless screen records it; a call whose objects the screen lacks completes as
// the headless screen completes it.
#include <memory>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_drop_zone.h"
#include "battle/view/battle_hud_widgets.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_slots.h"
#include "battle/view/board/battle_equipment_use.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"

namespace qm {

namespace {

// The panel's use, when it shows this tooltip.
BattleEquipmentUse* useShowing(const BattleScreen& screen, const CardObject& tooltip) {
    // The id has to match as well as the state: a handle for another equipment, or one used after
    // hide, gives null and its call takes the headless path. During the fade the use still counts
    // as running, so the final hide finds it.
    auto* use = screen.gameObject().getComponent<BattleEquipmentUse>();
    return use && use->isInUse() && use->equipmentId() == tooltip.cardId ? use : nullptr;
}

// Finds the shared instance behind an id, since the screen's calls receive a plain reference or a
// handle and the panel wants shared ownership. Null without a champion or when the id is not among
// its equipment, as with a relic; empty entries are skipped.
std::shared_ptr<EquipmentInstance> equipmentOf(const GameUser& user, const std::string& id) {
    const auto champion = user.champion();
    if (!champion)
        return nullptr;
    for (const auto& equipment : champion->equipmentInstances)
        if (equipment && equipment->id == id)
            return equipment;
    return nullptr;
}

}  // namespace

CardObject BattleScreen::GetEquipmentImage(const CardInstance& equipment, bool isPlayer) {
    // Called first for its record, even where its result is then replaced by what the view really
    // has.
    CardObject headless = HeadlessBattleScreen::GetEquipmentImage(equipment, isPlayer);
    const BattleViewReferences* r = refs.get();
    if (!r)
        return headless;
    const BattleBloodAbility* widget = r->GetEquipmentWidget(equipment.id);
    return widget && widget->icon ? CardObject::view(equipment.id) : CardObject{};
}

CardObject BattleScreen::showEquipmentDetails(const GameUser& gameUser,
                                              const CardInstance& equipment, bool showOnTheRight) {
    CardObject headless =
        HeadlessBattleScreen::showEquipmentDetails(gameUser, equipment, showOnTheRight);
    auto* use = gameObject().getComponent<BattleEquipmentUse>();
    const BattleViewReferences* r = refs.get();
    const BattleBloodAbility* widget = r ? r->GetEquipmentWidget(equipment.id) : nullptr;
    engine::Image* icon = widget ? widget->icon.get() : nullptr;
    // The order of the two checks matters. Without the use component the headless answer stands;
    // with it but without an icon the handle is empty, so the caller learns that nothing is shown.
    if (!use)
        return headless;
    if (!icon)
        return {};
    return use->show(gameUser, equipmentOf(gameUser, equipment.id), showOnTheRight,
                     icon->gameObject())
               ? CardObject::view(equipment.id)
               : CardObject{};
}

void BattleScreen::zoomEquipmentTooltip(const CardObject& tooltip, const ZoomOption& options,
                                        std::function<void()> onComplete) {
    BattleEquipmentUse* use = useShowing(*this, tooltip);
    if (!use) {
        HeadlessBattleScreen::zoomEquipmentTooltip(tooltip, options, std::move(onComplete));
        return;
    }
    // The base call gets an empty callback and serves as the record alone. If it were given
    // onComplete, the step would be reported done before the panel had moved, and then a second
    // time at its end.
    HeadlessBattleScreen::zoomEquipmentTooltip(tooltip, options, {});
    use->zoom(options, std::move(onComplete));
}

void BattleScreen::flyEquipmentTooltip(const CardObject& tooltip, const CardSlot& target,
                                       float zoomTime, std::function<void()> onComplete) {
    BattleEquipmentUse* use = useShowing(*this, tooltip);
    // Null when the use, the slot views or the target's zone is missing, so the one check below
    // covers all three and use can be followed after it.
    const BattleDropZone* zone = use && slots ? slots->GetDropZone(target) : nullptr;
    if (!zone) {
        HeadlessBattleScreen::flyEquipmentTooltip(tooltip, target, zoomTime, std::move(onComplete));
        return;
    }
    HeadlessBattleScreen::flyEquipmentTooltip(tooltip, target, zoomTime, {});
    use->fly(zone->gameObject(), zoomTime, std::move(onComplete));
}

void BattleScreen::fadeOutEquipmentTooltip(const CardObject& tooltip, float fadeTime,
                                           std::function<void()> onComplete) {
    BattleEquipmentUse* use = useShowing(*this, tooltip);
    if (!use) {
        HeadlessBattleScreen::fadeOutEquipmentTooltip(tooltip, fadeTime, std::move(onComplete));
        return;
    }
    HeadlessBattleScreen::fadeOutEquipmentTooltip(tooltip, fadeTime, {});
    use->fadeOut(fadeTime, std::move(onComplete));
}

void BattleScreen::hideEquipmentDetails(const CardObject& tooltip) {
    // Recorded whether or not the panel shows this tooltip. A late hide for another equipment is
    // thus noted but leaves the running use alone.
    HeadlessBattleScreen::hideEquipmentDetails(tooltip);
    if (BattleEquipmentUse* use = useShowing(*this, tooltip))
        use->hide();
}

}  // namespace qm
