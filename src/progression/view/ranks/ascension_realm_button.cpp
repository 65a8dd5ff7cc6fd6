/*
 * Binds a realm to its button and passes a click on to the owner's callback. Click locking and
 * fading share one canvas group, which is made on first use.
 */
#include "progression/view/ranks/ascension_realm_button.h"

#include "core/content/lore.h"
#include "core/text/text_manager.h"
#include "core/services/utf8.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"

namespace qm {

// A null realm still replaces the stored realm, callback and name, but leaves the image and
// tooltip as they were.
void AscensionRealmButton::setup(std::shared_ptr<Lore> realm,
                                 std::function<void(AscensionRealmButton&)> onClick,
                                 engine::GameObject*) {
    lore = std::move(realm);
    callback = std::move(onClick);
    realmName = lore ? lore->getName() : std::string();
    if (!lore)
        return;
    if (engine::Image* image = icon.get(); image && UiHooks::current().setSprite)
        UiHooks::current().setSprite(lore->image, image, {}, false);
    if (auto* tip = getComponent<TooltipCore>())
        tip->setText(TextManager::getText(DESCRIPTION_PREFIX + utf8::toLower(realmName)), true);
}

void AscensionRealmButton::onClick() {
    if (auto* anim = animator.get())
        anim->setTrigger(CLICK);
    // Locked before the callback runs, so a callback that wants the button live again can set this
    // back without being overwritten.
    canvasGroup().interactable = false;
    if (callback)
        callback(*this);
}

void AscensionRealmButton::setAlpha(float alpha) {
    canvasGroup().alpha = alpha;
}

engine::CanvasGroup& AscensionRealmButton::canvasGroup() {
    // The group is looked up only while the cached Ref is empty; an existing one is reused before
    // a new one is added.
    if (!_canvasGroup)
        _canvasGroup = gameObject().getOrAddComponent<engine::CanvasGroup>();
    return *_canvasGroup.get();
}

}  // namespace qm
