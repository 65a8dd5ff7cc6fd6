/*
 * Keeps the arena button in step with the unlock state held by QuestManager. onEnable drives it:
 * the one-time init stores the template's transition, tooltip id and click sound, checkIsLocked
 * then writes either these or the locked variants to the widgets, and a task picks the unlock
 * effect. The template values must be stored before the first checkIsLocked, which overwrites them
 * on the live widgets.
 */
#include "modes/versus/view/button_arena.h"

#include "core/text/text_manager.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "progression/quest_manager.h"
#include "shell/audio_manager.h"
#include "shell/audio_widgets.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"
#include "progression/view/view_template_parts.h"

namespace qm {

namespace {

using view_parts::setShown;

}  // namespace

void ButtonArena::init() {
    if (_init)
        return;
    _init = true;
    setShown(_unlockVFX.get(), false);
    if (!_button)
        _button = getComponent<engine::Button>();
    if (engine::Button* b = _button.get())
        _transition = b->transition;
    if (!_tooltip)
        _tooltip = getComponent<TooltipCore>();
    // An id already set on this field wins over the widget's own; the click sound below follows
    // the same rule.
    if (TooltipCore* tip = _tooltip.get(); tip && _tooltipStartId.empty())
        _tooltipStartId = tip->_id;
    if (auto* audio = getComponent<ButtonAudio>(); audio && _audioOnClick.empty())
        _audioOnClick = audio->onClickAudio;
    if (NotificationManager* bus = NotificationManager::Instance())
        bus->addObserver(EXITING_MAINMENU, NotificationCallback::bind<&ButtonArena::exitingMainMenu>(this));
}

void ButtonArena::onEnable() {
    init();
    setShown(_unlockVFX.get(), false);
    checkIsLocked();
    // A quick hide and show can find the earlier sequence still in one of its waits, so it is
    // stopped before a new one starts.
    _unlock.stop();
    _unlock = startTask(checkPlayUnlockedVFX());
}

void ButtonArena::onDisable() {
    if (_looping) {
        _looping = false;
        if (AudioManager* audio = AudioManager::instance())
            audio->stopLoopSFX(UNLOCK_LOOP, 0.5f);
    }
}

void ButtonArena::onDestroy() {
    // A button that was never enabled never registered, so there is nothing to remove.
    if (_init)
        if (NotificationManager* bus = NotificationManager::Instance())
            bus->removeObserver(EXITING_MAINMENU,
                                NotificationCallback::bind<&ButtonArena::exitingMainMenu>(this));
}

bool ButtonArena::isUnlocked() {
    return QuestManager::isFeatureUnlocked();
}

void ButtonArena::checkIsLocked() {
    const bool unlocked = isUnlocked();
    setShown(_locked.get(), !unlocked);
    if (TooltipCore* tip = _tooltip.get()) {
        tip->_id = unlocked ? _tooltipStartId : std::string(LOCKED_TOOLTIP);
        tip->setText(TextManager::getText(tip->_id), true);
    }
    if (engine::Button* b = _button.get())
        b->transition = unlocked ? _transition : engine::Selectable::Transition::None;
    if (auto* audio = getComponent<ButtonAudio>())
        audio->onClickAudio = unlocked ? _audioOnClick : std::string(LOCKED_AUDIO);
}

engine::Task ButtonArena::checkPlayUnlockedVFX() {
    if (QuestManager::isJustUnlocked()) {
        // checkIsLocked hides the lock once the feature is unlocked, so it is shown again here for
        // the reveal.
        setShown(_locked.get(), true);
        co_await engine::seconds(0.6);
        if (auto& play = UiHooks::current().playSfx)
            play(UNLOCK_SOUND, "UI_GAME");
        playUnlockedVFX();
        setShown(_unlockExplotionsVFX.get(), true);
        co_await engine::seconds(0.25);
        setShown(_locked.get(), false);
        // Cleared only after both waits: a sequence stopped earlier keeps the mark and plays from
        // the beginning at the next showing.
        QuestManager::clearJustUnlocked();
        co_return;
    }
    const auto& viewed = UiHooks::current().isHintAlreadyViewed;
    // An unset hook counts as "not viewed", so the glow plays.
    if (isUnlocked() && !(viewed && viewed("arena"))) {
        playUnlockedVFX();
        setShown(_unlockExplotionsVFX.get(), false);
    }
}

void ButtonArena::playUnlockedVFX() {
    setShown(_unlockVFX.get(), true);
    if (AudioManager* audio = AudioManager::instance()) {
        audio->startPlayLoopSFXSlowly(UNLOCK_LOOP, 4.f);
        _looping = true;
    }
}

void ButtonArena::stopVFX() {
    setShown(_unlockVFX.get(), false);
    setShown(_unlockExplotionsVFX.get(), false);
}

void ButtonArena::exitingMainMenu(const std::any&) {
    stopVFX();
}

}  // namespace qm
