/*
 * Fills and fades the panel for one log entry. show() stores the entry, moves the panel level with
 * it and calls setupSidelogDetails, which picks the card or the equipment panel and then passes
 * the entry on to the targets area. The stored entry is what the other steps read, so it has to be
 * set first. Card views stay in mainCardView and selectedCardView between entries, and prepareCard
 * decides whether to refill or create them.
 */
#include "battle/view/info/side_log_details_controller.h"

#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_log.h"
#include "battle/view/info/ability_tooltip_core.h"
#include "battle/view/info/side_log_entry_refs.h"
#include "battle/view/info/side_log_targets_controller.h"
#include "engine/game_object.h"
#include "ui/card_battle_refs.h"
#include "ui/card_factory.h"
#include "ui/value_lerp.h"

namespace qm {

void SideLogDetailsController::show(SideLogEntryRefs& entryRefs) {
    entry = entryRefs.entry;
    engine::Vector3 p = transform().position();
    // Only the height follows the entry; the panel keeps its own x and z.
    p.y = entryRefs.transform().position().y;
    transform().setPosition(p);
    gameObject().setActive(true);
    setupSidelogDetails();
    if (CanvasGroupFader* f = fader.get())
        f->fadeIn(FADE_TIME);
}

// The entry and the card views are kept. Without a fader the panel disappears at once.
void SideLogDetailsController::hide() {
    if (CanvasGroupFader* f = fader.get())
        f->fadeOut(FADE_TIME);
    else
        gameObject().setActive(false);
}

void SideLogDetailsController::setupSidelogDetails() {
    if (!entry)
        return;
    showingEquipment = entry->card && entry->card->isEquipment();
    if (engine::GameObject* blood = bloodAbilityContainer.get())
        blood->setActive(showingEquipment);
    if (engine::GameObject* container = cardContainer.get())
        container->setActive(!showingEquipment);
    if (showingEquipment)
        showEquipment();
    else
        loadMainCardView();
    setupSelectedCard();
    if (SideLogTargetsController* area = targets.get()) {
        // The area looks up champion skins in this battle during its setup, so the battle is
        // handed over first.
        area->gameInstance = gameInstance;
        area->setup(*entry);
    }
}

void SideLogDetailsController::showEquipment() {
    AbilityTooltipCoreUI* panel = bloodAbilityTooltip.get();
    if (!panel || !entry)
        return;
    const GameUser* mover = gameInstance ? gameInstance->GetGameUser(entry->playerMove) : nullptr;
    panel->init(mover, std::dynamic_pointer_cast<EquipmentInstance>(entry->card), true, false);
    // The qualified name calls the base version directly, bypassing any override of show() in the
    // panel's class.
    panel->TooltipCoreUI::show();
}

void SideLogDetailsController::loadMainCardView() {
    if (entry && entry->card)
        mainCardView = prepareCard(mainCardView.get(), entry->card, cardContainer.get());
}

void SideLogDetailsController::setupSelectedCard() {
    const bool selected = entry && entry->selectedCard;
    if (engine::GameObject* container = selectedCardContainer.get())
        container->setActive(selected);
    if (engine::GameObject* arrow = selectedCardArrow.get())
        arrow->setActive(selected);
    // With nothing selected the old view is left in its hidden container, ready for the next entry
    // that has a selected card.
    if (selected)
        selectedCardView =
            prepareCard(selectedCardView.get(), entry->selectedCard, selectedCardContainer.get());
}

// Callers store the result back into the reference they passed in, so without a factory the
// existing view, or null, is returned and nothing is lost.
CardBattleRefs* SideLogDetailsController::prepareCard(
    CardBattleRefs* existing, const std::shared_ptr<CardInstance>& cardInstance,
    engine::GameObject* parent) {
    CardFactory* factory = CardFactory::instance();
    if (!factory)
        return existing;
    if (!existing)
        return factory->instantiateCardBattleNormal(cardInstance, parent ? parent : &gameObject());
    factory->repurposeCard(*existing, cardInstance, true);
    return existing;
}

}  // namespace qm
