/*
 * Plays a reward animation whose sound, callback and removal are timed by the animator. show()
 * stores the callback before it sets the trigger, and receiveMessage() then turns event names into
 * calls. Subclasses change the sound by overriding getSound().
 */
#include "market/effects/pack_reward_animation.h"

#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "shell/audio_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

void PackRewardAnimation::show(std::function<void()> onExplode) {
    explodeCallback = std::move(onExplode);
    if (auto* a = animator.get())
        a->setTrigger("explode");
}

void PackRewardAnimation::onAnimatorPlaySound() {
    const std::string sound = getSound();
    if (sound.empty())
        return;
    // The UI hook is used only when there is no audio manager, so the sound is not played twice.
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(sound);
    else if (auto& play = UiHooks::current().playSfx)
        play(sound, "");
}

void PackRewardAnimation::onAnimatorExplode() {
    if (auto callback = explodeCallback)
        callback();
}

void PackRewardAnimation::onAnimatorFinish() {
    engine::Object::destroy(&gameObject());
}

// Names are matched exactly, and false tells the sender that the message was not handled here.
bool PackRewardAnimation::receiveMessage(std::string_view name, const engine::anim::MessageArg&) {
    if (name == "onAnimatorPlaySound")
        onAnimatorPlaySound();
    else if (name == "onAnimatorExplode")
        onAnimatorExplode();
    else if (name == "onAnimatorFinish")
        onAnimatorFinish();
    else
        return false;
    return true;
}

}  // namespace qm
