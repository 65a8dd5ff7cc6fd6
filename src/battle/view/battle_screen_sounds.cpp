#include "battle/view/battle_screen.h"

#include "shell/audio_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

void BattleScreen::playBattleSound(const std::string& clipName, SFXCategory category) {
    // The screen's sounds go where the rest of the client's go, so that the engine's audio (and
    // its recorder) hears them; a tool without an audio manager keeps the hook's recording.
    if (AudioManager* audio = AudioManager::instance()) {
        audio->PlaySFXClip(clipName, category);
        return;
    }
    if (const auto& hook = UiHooks::current().playSfx)
        hook(clipName, std::string(enumName(category)));
}

void BattleScreen::PlaySFXClip(const std::string& clipName, SFXCategory category) {
    HeadlessBattleScreen::PlaySFXClip(clipName, category);
    playBattleSound(clipName, category);
}

void BattleScreen::playSound(const std::string& name) {
    HeadlessBattleScreen::playSound(name);
    playBattleSound(name, SFXCategory::BATTLEFIELD);
}

}  // namespace qm
