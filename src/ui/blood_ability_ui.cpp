/*
 * Fills the icon from an equipment card and lets its passive flag choose between cost and infinity
 * symbol, so that one hides as the other shows. Each widget reference may be empty and is tested
 * before use.
 */
#include "ui/blood_ability_ui.h"

#include <algorithm>

#include "core/content/equipment.h"
#include "engine/engine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/ui_hooks.h"

namespace qm {

namespace {

void showImageOf(const Equipment& equipment, engine::Image* icon, bool overrideColor) {
    if (!icon)
        return;
    UiHooks::current().setSprite(equipment.image().value_or(""), icon, {}, overrideColor);
}

}  // namespace

void BloodAbilityUI::setup(const Equipment& equipment) {
    showImageOf(equipment, icon.get(), overrideIconColor());
    if (cost)
        cost->gameObject().setActive(!equipment.passive);
    if (infinitySymbol)
        infinitySymbol->gameObject().setActive(equipment.passive);
    // A passive ability keeps whatever cost text was there, hidden.
    if (!equipment.passive)
        setupCost(equipment);
}

void BloodAbilityUI::setupCost(const Equipment& equipment) {
    if (cost)
        cost->setText(formatBloodCost(equipment.blood));
}

std::string BloodAbilityUI::formatBloodCost(int bloodCost) {
    // A cost of 3 gives "3", a cost of -2 gives "0".
    return std::to_string(std::max(0, bloodCost));
}

void BloodAbilityUI::setLocked(bool locked) {
    if (lockIcon)
        lockIcon->gameObject().setActive(locked);
    // Unlocking sets plain white; a colour the icon had before locking is not restored.
    if (icon)
        icon->setColor(locked ? engine::Color{kLockedGrey, kLockedGrey, kLockedGrey, 1.f}
                              : engine::Color::white());
}

void BloodAbilityRefs::init(const Equipment& equipment) {
    showImageOf(equipment, icon.get(), true);
}

}  // namespace qm
