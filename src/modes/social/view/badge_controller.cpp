/*
 * Fills whichever widgets are assigned from one cosmetic; a single purchase flag switches both the
 * buy button and the unlock text, so the two are never shown together. Closing is left to the
 * MenuController on the same object.
 */
#include "modes/social/view/badge_controller.h"

#include "core/content/cosmetic.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "market/buying/buy_button_champion.h"
#include "modes/social/view/badges_panel_ui.h"
#include "shell/menu_controller.h"

namespace qm {

void BadgeController::init(const std::shared_ptr<Cosmetic>& cosmetic) {
    if (!cosmetic)
        return;
    // The empty callback and false make the badge display-only. BadgeUI accepts only its first
    // init, so a later call here would change the texts but not the picture.
    if (_badgeUI)
        _badgeUI->init(cosmetic, {}, false);
    if (_nameText)
        _nameText->setText(cosmetic->nameTranslated());
    const bool buyable = cosmetic->isEnablePurchase();
    if (_buyButton) {
        _buyButton->gameObject().setActive(buyable);
        if (buyable)
            _buyButton->setCosmetic(cosmetic, 0);
    }
    if (_lockedText) {
        _lockedText->gameObject().setActive(!buyable);
        if (!buyable)
            _lockedText->setText(cosmetic->unlockText());
    }
}

void BadgeController::onClickExit() {
    if (auto* controller = getComponent<MenuController>())
        controller->onExit({});
}

}  // namespace qm
