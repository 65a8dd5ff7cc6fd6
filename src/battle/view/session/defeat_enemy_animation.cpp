/*
 * Builds the two defeat templates in code and plays one of them as a one-state animation that
 * drives its own component. The animator's timed events reach receiveMessage by name, which passes
 * them on to the sound, the champion's removal and the end. The callers' callbacks are put in
 * after the object is made and are spent on first use, and the last event destroys the whole
 * object.
 */
#include "battle/view/session/defeat_enemy_animation.h"

#include <memory>
#include <utility>

#include "battle/flow/view/battle_effects_view.h"
#include "core/services/logger.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_factory.h"
#include "shell/audio_manager.h"
#include "ui/multi_particle_effect.h"

namespace qm {

namespace {

// One layer with one state, started as the default. The event names must match the strings
// compared in receiveMessage, or that step is lost. The last event sits exactly at the state's
// length, 1.6 s, so the removal comes 0.8 s before the end.
std::shared_ptr<const engine::anim::AnimatorController> defeatAnimation() {
    using namespace engine::anim;
    AnimatorStateData play{.name = "Play", .length = DefeatEnemyAnimation::SECONDS};
    play.events = {{.time = 0.1, .function = "playSoundEffect"},
                   {.time = 0.8, .function = "destroyChampion"},
                   {.time = DefeatEnemyAnimation::SECONDS, .function = "animationFinished"}};
    AnimatorLayerData layer;
    layer.states = {play};
    layer.defaultState = "Play";
    return std::make_shared<AnimatorController>(
        AnimatorController{.name = "DefeatEnemy", .layers = {layer}});
}

// The component goes on the root before the animator does, and both share that object, where the
// animation's messages are received.
void build(engine::GameObject& root, engine::Color flash, const char* sound) {
    using engine::UiFactory;
    root.ensureRectTransform();
    UiFactory::stretch(root);
    auto* animation = root.addComponent<DefeatEnemyAnimation>();
    animation->soundEffect = sound;
    animation->image1 = UiFactory::image("Flash", &root, flash, {1920.f, 1080.f});
    UiFactory::stretch(animation->image1->gameObject());
    animation->image2 = UiFactory::image("Crack", &root, {1.f, 1.f, 1.f, 0.6f}, {900.f, 40.f});
    engine::GameObject* fx = UiFactory::object("Effect", &root, {600.f, 600.f});
    animation->effect = fx->addComponent<MultiParticleEffect>();
    root.addComponent<engine::anim::Animator>(defeatAnimation());
}

}  // namespace

void DefeatEnemyAnimation::registerTemplates() {
    engine::Engine& engine = engine::Engine::current();
    engine.registerTemplate(GOD_TEMPLATE, [](engine::GameObject& root) {
        build(root, {1.f, 0.85f, 0.4f, 0.35f}, "defeat_god");
    });
    engine.registerTemplate(MINION_TEMPLATE, [](engine::GameObject& root) {
        build(root, {1.f, 1.f, 1.f, 0.25f}, "defeat_minion");
    });
}

void DefeatEnemyAnimation::play(const std::string& kind, engine::GameObject& parent,
                                std::function<void()> onFinished,
                                std::function<void()> onDestroyChampion) {
    // The match is exact: "God" takes the god template, and every other string, an empty one
    // included, the minion one.
    const char* name = kind == "God" ? GOD_TEMPLATE : MINION_TEMPLATE;
    engine::GameObject* object = engine::Engine::current().instantiate(name, &parent);
    auto* animation = object ? object->getComponent<DefeatEnemyAnimation>() : nullptr;
    if (!animation) {
        Logger::warn("DefeatEnemyAnimation", "No template {0}", name);
        // Same order as in the animation: the champion goes first, then the flow moves on.
        if (onDestroyChampion)
            onDestroyChampion();
        if (onFinished)
            onFinished();
        return;
    }
    animation->setCallbacks(std::move(onFinished), std::move(onDestroyChampion));
}

void DefeatEnemyAnimation::setCallbacks(std::function<void()> finish,
                                        std::function<void()> destroyChampion) {
    finishCallback = std::move(finish);
    destroyChampionCallback = std::move(destroyChampion);
}

void DefeatEnemyAnimation::playSoundEffect() {
    if (soundEffect.empty())
        return;
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip(soundEffect, SFXCategory::UI_GAME);
}

void DefeatEnemyAnimation::destroyChampion() {
    // The member is emptied before the call, so a repeated event does nothing.
    if (auto callback = std::exchange(destroyChampionCallback, nullptr))
        callback();
}

void DefeatEnemyAnimation::animationFinished() {
    // Moved to a local first, since the member belongs to the component being destroyed. The
    // callback then runs from the stack and may open the next popup.
    auto callback = std::exchange(finishCallback, nullptr);
    engine::Object::destroy(&gameObject());
    if (callback)
        callback();
}

bool DefeatEnemyAnimation::receiveMessage(std::string_view name, const engine::anim::MessageArg&) {
    if (name == "playSoundEffect")
        playSoundEffect();
    else if (name == "destroyChampion")
        destroyChampion();
    else if (name == "animationFinished")
        animationFinished();
    else
        return false;
    // Reached for a handled name; an unknown one has returned false above.
    return true;
}

}  // namespace qm
