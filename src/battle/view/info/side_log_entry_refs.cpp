/*
 * Draws a log entry as a picture with a coloured frame, and holds two small helpers beside it. The
 * tooltip passes its show and hide on to callbacks together with its entry view, and does nothing
 * more if the view or the callback is absent. The painter switches an image between two colours.
 */
#include "battle/view/info/side_log_entry_refs.h"

#include "battle/rules/state/game_log.h"
#include "core/content/card.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "ui/ui_hooks.h"

namespace qm {

void SideLogTooltip::setup(std::function<void(SideLogEntryRefs&)> onShow,
                           std::function<void(SideLogEntryRefs&)> onHide) {
    entryShowCallback = std::move(onShow);
    entryHideCallback = std::move(onHide);
}

void SideLogTooltip::showTooltip() {
    showingTooltip = true;
    if (SideLogEntryRefs* view = entryView.get(); view && entryShowCallback)
        entryShowCallback(*view);
}

void SideLogTooltip::hideTooltip() {
    TooltipBase::hideTooltip();
    if (SideLogEntryRefs* view = entryView.get(); view && entryHideCallback)
        entryHideCallback(*view);
}

void SideLogEntryRefs::setup(const GameLogEntry& shown) {
    // Compared by address. Targets added to the same entry later change neither the picture nor
    // the frame, so there is nothing to redo.
    if (entry == &shown)
        return;
    entry = &shown;
    const Card* definition = shown.card ? shown.card->card.get() : nullptr;
    if (engine::Image* picture = image.get(); picture && definition) {
        const std::string name = definition->image().value_or(std::string());
        UiHooks& hooks = UiHooks::current();
        // Equipment pictures go through the general sprite hook, other cards through the card
        // hook; a hook that is not set leaves the picture as it is.
        if (definition->cardType == CardType::EQUIPMENT) {
            if (hooks.setSprite)
                hooks.setSprite(name, picture, {}, true);
        } else if (hooks.setCardSpriteNormal) {
            hooks.setCardSpriteNormal(name, picture, nullptr);
        }
    }
    if (engine::Image* border = frame.get())
        border->setColor(shown.playerMove ? playerColor : opponentColor);
}

void SideLogEntryRefs::disableInteraction() {
    if (SideLogTooltip* t = tooltip.get())
        t->setEnabled(false);
    if (engine::Image* border = frame.get())
        border->raycastTarget = false;
}

void SideLogButtonPainter::paint() {
    engine::Image* image = getComponent<engine::Image>();
    if (!image)
        return;
    // Recorded once only: on a later call the image may be showing the test colour, which would
    // then be taken for the original.
    if (!initialized) {
        startColor = image->color();
        initialized = true;
    }
    activated = !activated;
    image->setColor(activated ? testColor : startColor);
}

}  // namespace qm
