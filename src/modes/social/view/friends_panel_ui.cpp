/*
 * Switches a panel between shown and hidden, at once or through its fade components, and offers
 * two helpers for popup checks and server-sent names. The remembered state, not the object's
 * active flag, decides whether a request has work to do.
 */
#include "modes/social/view/friends_panel_ui.h"

#include "engine/game_object.h"
#include "engine/text/rich_text.h"
#include "engine/ui/text.h"
#include "shell/menu_manager.h"
#include "ui/anim_fade_ui.h"

namespace qm {

void FriendsPanelUI::show(bool show, bool anim) {
    if (_isShowing == show)
        return;
    _isShowing = show;
    if (!anim) {
        gameObject().setActive(show);
        return;
    }
    auto* fadeOut = getComponent<AnimFadeOutUI>();
    auto* fadeIn = getComponent<AnimFadeInUI>();
    // Both fades stop first, so a panel reopened halfway through its fade-out is not switched off
    // when that fade ends.
    if (fadeOut)
        fadeOut->stopFadeOut();
    if (fadeIn)
        fadeIn->stopFadeOut();
    if (!show) {
        // Under an inactive parent nothing is visible to fade, so the object goes off directly.
        if (fadeOut && gameObject().activeInHierarchy())
            fadeOut->startFadeOut();
        else
            gameObject().setActive(false);
        return;
    }
    // The fade-in starts itself whenever its object is enabled.
    if (fadeIn && gameObject().activeSelf())
        fadeIn->startFadeIn();
    gameObject().setActive(true);
}

bool popupOpenAbove() {
    const MenuManager* menus = MenuManager::Instance();
    const engine::GameObject* top = menus ? menus->getTopPopup() : nullptr;
    return top && top->activeSelf() && !top->isDestroyed() &&
           menus->getTopPopupType() != ViewType::NULL_VIEW;
}

void setServerName(engine::Text* text, std::string_view name) {
    if (!text)
        return;
    text->setText(text->supportRichText() ? engine::RichText::escape(name) : std::string(name));
}

}  // namespace qm
