/*
 * Keeps the quest button's lock, tooltip, sound and effects in step with the QuestManager. Waking
 * stores the unlocked tooltip and click sound; each enable then reapplies the lock state and
 * starts the effect task. init must run before show(), which finds the button through the static
 * instance.
 */
#include "progression/view/quest_button.h"

#include "progression/view/view_template_parts.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "progression/quest_manager.h"
#include "shell/audio_manager.h"
#include "shell/audio_widgets.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"

namespace qm {

using view_parts::setShown;

void QuestButton::awake() {
    // Must be read before checkIsLocked replaces it with the locked sound, or unlocking could not
    // restore it.
    if (auto* audio = getComponent<ButtonAudio>())
        _audioOnClick = audio->onClickAudio;
    startContent();
}

void QuestButton::startContent() {
    // A second run could store the locked tooltip's id as the normal one, so the content is read
    // once.
    if (_startedContent)
        return;
    _startedContent = true;
    if (!_button)
        _button = getComponent<engine::Button>();
    if (!_tooltip)
        _tooltip = getComponent<TooltipCore>();
    if (TooltipCore* tooltip = _tooltip.get())
        _tooltipStartId = tooltip->_id;
}

void QuestButton::onEnable() {
    // Hides the glow left from an earlier enable; the task below shows it again if it is still
    // due.
    setShown(_unlockVFX.get(), false);
    checkIsLocked();
    startTask(checkPlayUnlockedVFX());
}

void QuestButton::onDisable() {
    if (AudioManager* audio = AudioManager::instance())
        audio->stopLoopSFX(UNLOCK_LOOP, kLoopFadeOutSeconds);
}

bool QuestButton::isUnlocked() {
    return QuestManager::isFeatureUnlocked();
}

void QuestButton::checkIsLocked() {
    const bool unlocked = isUnlocked();
    if (engine::Button* button = _button.get())
        button->interactable = unlocked;
    setShown(_locked.get(), !unlocked);
    if (TooltipCore* tooltip = _tooltip.get())
        tooltip->setTextId(unlocked ? _tooltipStartId : std::string(LOCKED_TOOLTIP), true);
    if (auto* audio = getComponent<ButtonAudio>())
        audio->onClickAudio = unlocked ? _audioOnClick : std::string(LOCKED_AUDIO);
}

engine::Task QuestButton::checkPlayUnlockedVFX() {
    if (!QuestManager::isJustUnlocked()) {
        // If the hook is not set, the hint counts as unseen and the button glows.
        const auto& viewed = UiHooks::current().isHintAlreadyViewed;
        if (isUnlocked() && !(viewed && viewed(QUEST_HINT))) {
            playUnlockedVFX();
            // This is the lasting glow, so the burst stays hidden.
            setShown(_unlockExplotionsVFX.get(), false);
        }
        co_return;
    }
    // checkIsLocked may just have hidden the lock, and the sequence needs it visible. The sound
    // and burst come at 0.85 s and the lock goes at 1.1 s.
    setShown(_locked.get(), true);
    co_await engine::seconds(kLockSeconds);
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(UNLOCK_SOUND);
    playUnlockedVFX();
    setShown(_unlockExplotionsVFX.get(), true);
    co_await engine::seconds(kBurstSeconds);
    setShown(_locked.get(), false);
}

void QuestButton::playUnlockedVFX() {
    setShown(_unlockVFX.get(), true);
    if (AudioManager* audio = AudioManager::instance())
        audio->startPlayLoopSFXSlowly(UNLOCK_LOOP, kLoopFadeInSeconds);
}

void QuestButton::stopVFX() {
    setShown(_unlockVFX.get(), false);
    setShown(_unlockExplotionsVFX.get(), false);
}

void QuestButton::init() {
    instance = this;
    gameObject().setActive(false);
    // The listener checks this reference on each message, so it does not keep a bare pointer to
    // the button.
    engine::Ref<QuestButton> self(this);
    exiting_.listen(NotificationManager::EXITING_MAINMENU, [self](const std::any&) {
        if (auto* button = self.get())
            button->exitingMainMenu();
    });
}

void QuestButton::show(bool shown) {
    if (QuestButton* button = instance.get())
        button->gameObject().setActive(shown);
}

void QuestButton::onDestroy() {
    exiting_.stop();
}

}  // namespace qm
