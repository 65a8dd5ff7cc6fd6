/*
 * Fills the ascension notice, then turns its close into one notification and one sound. The close
 * is reported by the menu controller's exit listener when a menu manager runs the popup, and
 * directly by the continue click otherwise. Both ways end in finishExiting.
 */
#include "progression/view/ranks/ascension_notify_controller.h"

#include "core/content/champion.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "market/market_hooks.h"
#include "progression/view/dialog_exit.h"
#include "battle/flow/view/battle_effects_view.h"
#include "shell/audio_manager.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "ui/show_asc_img.h"
#include "ui/ui_hooks.h"

namespace qm {

// Call it once per popup, since every call registers another exit listener. A null champion gives
// an empty text.
void AscensionNotifyController::init(int level, const Champion* champion) {
    if (ShowAscImg* icon = _icon.get())
        icon->showAscensionLevel(level);
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(SOUND_ICON, SFXCategory::UI_GAME);
    if (engine::Text* text = _text.get())
        text->setText(champion ? TextManager::getText("notify_champion_ascend",
                                                      FormatArgs{FormatArg(champion->nameTranslated())})
                               : std::string());
    // The listener holds a Ref and not a bare this, because it runs later and the component may be
    // gone by then.
    if (auto* controller = getComponent<MenuController>())
        controller->addFinishExitingListener([self = engine::Ref<AscensionNotifyController>(this)] {
            if (AscensionNotifyController* me = self.get())
                me->finishExiting();
        });
}

void AscensionNotifyController::onClickContinue() {
    if (closing_)
        return;
    // Set before the exit starts, so a second click during the closing animation does nothing.
    closing_ = true;
    if (auto& active = MarketHooks::current().tutorialActive; active && active())
        UiHooks::current().onUIAction();
    // Without the view manager the popup goes at once, and nothing else reports its close.
    const bool managed = getComponent<MenuController>() && MenuManager::Instance();
    exitDialog(*this);
    // A controller without a manager counts as unmanaged too, although init has registered a
    // listener on it.
    if (!managed)
        finishExiting();
}

void AscensionNotifyController::finishExiting() {
    NotificationManager::post(NotificationManager::ANIM_ASCENSION);
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(SOUND_SEQUENCE, SFXCategory::UI_GAME);
}

}  // namespace qm
