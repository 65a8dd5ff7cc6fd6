/*
 * Loads a rank's animation object asynchronously and plays it from a task that runs across frames.
 * loadAnim records the wanted rank at once and fills `anim` when the load ends, while the play
 * task polls `anim`, so playAnim may be called before the load has finished. The two moves are
 * separate: they tween the component's own object and leave the animation state alone.
 */
#include "progression/view/ranks/rank_up_anim_ui.h"

#include "core/content/mode_records.h"
#include "core/services/logger.h"
#include "core/services/utf8.h"
#include "engine/anim/animator.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/ui/canvas.h"
#include "battle/flow/view/battle_effects_view.h"
#include "shell/audio_manager.h"
#include "ui/ui_hooks.h"

namespace qm {

void RankUpAnimUI::loadAnim(std::shared_ptr<ArenaRank> reached) {
    // Ranks are compared by pointer, not by name. As `rank` is set before the load starts, a
    // repeated call during the load stops here and no second copy is requested.
    if (!reached || reached == rank)
        return;
    rank = reached;
    const std::string address = PREFIX + utf8::toLower(reached->name);
    UiHooks::current().instantiateAsync(
        address, &gameObject(),
        [self = engine::Ref<RankUpAnimUI>(this), address, reached](engine::GameObject* made) {
            RankUpAnimUI* me = self.get();
            if (!made) {
                Logger::error("RankUpAnimUI", "problem loading rank asset " + address);
                return;
            }
            // If loadAnim was called for Gold while Silver was still loading, the late Silver copy
            // no longer matches `rank` and is destroyed here. The same happens when the component
            // is gone, so no unowned copy stays in the scene.
            if (!me || me->rank != reached) {
                engine::Object::destroy(made);
                return;
            }
            if (engine::GameObject* old = me->anim.get())
                engine::Object::destroy(old);
            me->anim = made;
            // Held out of sight until the play task starts it.
            made->setActive(false);
        });
}

void RankUpAnimUI::playAnim(std::function<void()> callback) {
    onFinish = std::move(callback);
    startTask(playAnimRoutine());
}

engine::Task RankUpAnimUI::playAnimRoutine() {
    while (!anim.get())
        co_await engine::nextFrame();
    auto* animator = anim.get()->getComponent<engine::anim::Animator>();
    if (!animator) {
        Logger::error(*this, "Error on playAnimRoutine null animator");
        co_return;
    }
    anim.get()->setActive(true);
    animator->play(STATE);
    co_await engine::seconds(kSoundDelay);
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(SOUND, SFXCategory::UI_GAME);
    // The reference is read again because the copy may have been destroyed or replaced during the
    // sound delay.
    if (engine::GameObject* copy = anim.get())
        for (auto* particles : copy->getComponentsInChildren<engine::anim::ParticleSystem>())
            particles->play();
    co_await engine::seconds(kFinishDelay);
    if (onFinish)
        onFinish();
}

namespace {

// x and y to `to`, z kept.
void moveTo(engine::GameObject& host, engine::Vector3 to, bool local) {
    engine::anim::Tweens::start(host, {.kind = engine::anim::TweenKind::MoveTo,
                                       .time = RankUpAnimUI::kMoveSeconds,
                                       .easeType = engine::anim::EaseType::easeInOutQuad,
                                       .x = to.x,
                                       .y = to.y,
                                       .isLocal = local});
}

}  // namespace

engine::Vector3 RankUpAnimUI::screenCentre(const engine::GameObject& object) {
    auto* canvas = object.getComponentInParent<engine::Canvas>();
    engine::Canvas* root = canvas ? canvas->rootCanvas() : nullptr;
    return root ? root->gameObject().transform().position() : engine::Vector3{};
}

void RankUpAnimUI::moveToCenter() {
    moveTo(gameObject(), screenCentre(gameObject()), false);
}

// The zero vector is taken in local space, so the object returns to its parent's origin wherever
// the parent is now.
void RankUpAnimUI::moveBack() {
    moveTo(gameObject(), {}, true);
}

}  // namespace qm
