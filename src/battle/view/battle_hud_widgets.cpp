/*
 * Drives the battle HUD's mana text, mana orbs and blood-ability widgets. For an ability, setup()
 * fills the widget from its equipment, and later changes of availability, lock or press all meet
 * in updateColor(), which works out every tint again from the current state. The tooltip class
 * gives way while an equipment use holds the panel.
 */
#include "battle/view/battle_hud_widgets.h"

#include <algorithm>

#include "battle/rules/state/castable_cards.h"
#include "battle/view/battle_draggable.h"
#include "battle/view/board/battle_equipment_use.h"
#include "battle/view/info/ability_tooltip_core.h"
#include "core/content/equipment.h"
#include "core/services/general_utility.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "ui/card_highlight.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace {

constexpr engine::Color kGrey{BloodAbilityUI::kLockedGrey, BloodAbilityUI::kLockedGrey,
                              BloodAbilityUI::kLockedGrey, 1.f};

engine::Color lerp(engine::Color a, engine::Color b, float t) {
    // t is not clamped: 0 gives a, 1 gives b, and 0.25 between channels 1 and 0.6 gives 0.9.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

void tint(engine::Image* image, engine::Color color) {
    if (image)
        image->setColor(color);
}

}  // namespace

void BattleManaUI::setup(int currentMana, int manaIncome) {
    mana = currentMana;
    income = manaIncome;
    updateText();
}

void BattleManaUI::setCurrentMana(int currentMana) {
    mana = currentMana;
    updateText();
}

void BattleManaUI::updateText() {
    // With 3 mana and an income of 5 the text reads "3/5"; the current mana may exceed the income
    // and is shown as it is.
    if (engine::Text* t = manaText.get())
        t->setText(std::to_string(mana) + "/" + std::to_string(income));
}

void BattleManaOrbUI::setAvailable(bool availableNow) {
    // No tint is applied when the state is unchanged, so the image keeps its own colour until the
    // first real change.
    if (availableNow == isAvailable)
        return;
    isAvailable = availableNow;
    tint(image.get(), availableNow ? engine::Color::white() : kGrey);
}

void BattleBloodAbility::setup(const GameUser& side, std::shared_ptr<EquipmentInstance> instance) {
    equipment = std::move(instance);
    gameObject().setActive(true);
    if (AbilityTooltipCore* core = tooltipCore.get())
        core->init(&side, equipment);
    const Equipment* definition = equipment ? equipment->equipment.get() : nullptr;
    // By now the object is active and the tooltip initialised, even for an instance without a
    // definition; cost, lock and drag settings are left alone.
    if (!definition)
        return;
    BloodAbilityUI::setup(*definition);
    if (!definition->passive)
        setupCost();
    setLocked(equipment->locked);
    if (BattleDraggable* d = draggable.get()) {
        d->autoTarget = definition->autoTarget;
        // The draggable must have the highlight before setupLocked runs, since setAbilityAvailable
        // hides it through the draggable.
        d->highlight = highlight.get();
    }
    if (CardHighlight* h = highlight.get())
        h->SetCardType(CardType::EQUIPMENT);
    if (equipment->locked)
        setupLocked();
}

void BattleBloodAbility::setupLocked() {
    // Set before updateColor, which asks isLocked() to choose between the normal and grey looks.
    locked_ = true;
    disableDrag();
    updateColor();
    setLocked(true);
    if (engine::Image* background = costBackground.get())
        background->gameObject().setActive(false);
    // Forced, because an ability that was never available would return early and leave its
    // highlight showing.
    setAbilityAvailable(false, true);
}

void BattleBloodAbility::disableDrag() {
    if (BattleDraggable* d = draggable.get())
        d->setDragAllowed(false, std::nullopt);
}

void BattleBloodAbility::hide() {
    disableDrag();
    equipment = nullptr;
    gameObject().setActive(false);
}

void BattleBloodAbility::updateColor() {
    const Equipment* definition = equipment ? equipment->equipment.get() : nullptr;
    // Being available is not enough: a locked ability stays grey. Pressing darkens either look,
    // blending white towards grey and grey towards black by PRESSED_LERP.
    if (available && !isLocked()) {
        tint(frame.get(), engine::Color::white());
        tint(costBackground.get(), engine::Color::white());
        if (engine::Text* t = cost.get(); t && definition)
            t->setColor(GeneralUtility::GetEquipmentColor(equipment->bloodCost, definition->blood));
        tint(icon.get(), isPressed ? lerp(engine::Color::white(), kGrey, PRESSED_LERP)
                                   : engine::Color::white());
        return;
    }
    tint(frame.get(), kGrey);
    tint(costBackground.get(), kGrey);
    if (engine::Text* t = cost.get())
        t->setColor(kGrey);
    tint(icon.get(), isPressed ? lerp(kGrey, engine::Color{0.f, 0.f, 0.f, 1.f}, PRESSED_LERP) : kGrey);
}

void BattleBloodAbility::setAbilityAvailable(bool isAvailable, bool forceChange) {
    if (isAvailable == available && !forceChange)
        return;
    available = isAvailable;
    // Only losing availability touches the highlight; gaining it changes the colours and leaves
    // showing the highlight to others.
    if (!isAvailable)
        if (BattleDraggable* d = draggable.get())
            if (CardHighlight* h = d->highlight.get())
                h->Hide(false);
    updateColor();
}

void BattleBloodAbility::setupCost() {
    // Runs before the checks so that a locked ability is greyed even though its cost text is not
    // written.
    updateColor();
    const Equipment* definition = equipment ? equipment->equipment.get() : nullptr;
    if (!definition || isLocked())
        return;
    if (engine::Text* t = cost.get()) {
        t->setText(formatBloodCost(equipment->bloodCost));
        // Replaces the grey that updateColor gives while the ability is not yet available, so the
        // price colour shows from setup on.
        t->setColor(GeneralUtility::GetEquipmentColor(equipment->bloodCost, definition->blood));
    }
}

void BattleBloodAbility::setPressed(bool pressed) {
    if (pressed == isPressed)
        return;
    isPressed = pressed;
    updateColor();
}

bool BattleBloodAbility::isTooltipVisible() const {
    const TooltipCore* t = tooltip.get();
    return t && t->getState() == TooltipState::showing;
}

bool BattleBloodAbility::isAutoTargetBloodAbility() const {
    return equipment && equipment->equipment && equipment->equipment->autoTarget;
}

bool BattleBloodAbility::isLocked() const {
    // Either source is enough: the widget's own flag, or the instance, whose lock is read afresh
    // at each call.
    return locked_ || (equipment && equipment->locked);
}

std::string BattleBloodAbility::getLogName() const {
    if (!equipment || !equipment->equipment || equipment->equipment->name.empty())
        return "<null>";
    return equipment->equipment->name;
}

bool BattleBloodAbilityTooltip::panelHeld() const {
    // Without an equipment use assigned, the panel counts as free.
    const BattleEquipmentUse* use = equipmentUse.get();
    return use && use->isInUse();
}

void BattleBloodAbilityTooltip::show() {
    if (!panelHeld())
        AbilityTooltipCore::show();
}

TooltipCoreUI* BattleBloodAbilityTooltip::getTooltipUI() {
    // Checked here as well as in show(), so a caller asking for the panel directly cannot move it
    // during a use. Callers must accept null.
    if (panelHeld())
        return nullptr;
    TooltipCoreUI* panel = AbilityTooltipCore::getTooltipUI();
    // The place is set again at each request, so a panel moved elsewhere in between comes back to
    // panelPlace.
    if (panel)
        panel->transform().setLocalPosition(panelPlace);
    return panel;
}

}  // namespace qm
