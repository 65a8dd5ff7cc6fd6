/*
 * Plays the turn banner and hands control back to whoever began the turn. start() instantiates
 * both banners inactive; showBeginTurnAnimation parks the caller's action in the controller and
 * gives the player banner a small lambda that leads back to onFinishAnimation. From then on the
 * animation drives things: its timed events arrive by name in receiveMessage, and the last one
 * hides the banner and runs the lambda. The templates must be registered before start() runs,
 * since it instantiates them by name.
 */
#include "battle/view/session/battle_turn_animation_controller.h"

#include <utility>

#include "battle/flow/battle_settings.h"
#include "battle/rules/state/game_user.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "ui/multi_particle_effect.h"

namespace qm {

void BattleTurnAnimator::awake() {
    if (canvasGroup)
        canvasGroup->alpha = 0.f;
    onAnimatorHideParticles();
}

void BattleTurnAnimator::setVisible(bool visible, float animatorSpeed,
                                    std::function<void()> action) {
    // Replaced on every call, also when hiding, so hiding with an empty action drops a pending one
    // without running it.
    callback = std::move(action);
    // The particles go off before the root does, so the next show does not begin with them already
    // active; they wait for their own event.
    if (!visible)
        onAnimatorHideParticles();
    gameObject().setActive(visible);
    if (visible && animator) {
        // Set on each show, so a changed speed preference applies from the next banner on.
        animator->setSpeed(animatorSpeed);
        animator->setTrigger(SHOW);
    }
}

void BattleTurnAnimator::onAnimatorShowParticles() {
    if (particles)
        particles->show();
}

void BattleTurnAnimator::onAnimatorHideParticles() {
    if (particles)
        particles->gameObject().setActive(false);
}

void BattleTurnAnimator::onAnimatorFinish() {
    // The callback is moved out first because setVisible overwrites the member. The banner is
    // hidden before the action runs, so an action that shows it again is not undone afterwards.
    auto action = std::move(callback);
    callback = nullptr;
    setVisible(false, 1.f, {});
    if (action)
        action();
}

// Maps event names to methods; false means the name is none of the three and nothing was done.
bool BattleTurnAnimator::receiveMessage(std::string_view name, const engine::anim::MessageArg&) {
    if (name == "onAnimatorShowParticles")
        onAnimatorShowParticles();
    else if (name == "onAnimatorHideParticles")
        onAnimatorHideParticles();
    else if (name == "onAnimatorFinish")
        onAnimatorFinish();
    else
        return false;
    return true;
}

namespace {

// Idle loops until the "show" trigger, then Show plays once and returns to Idle at its end. With a
// length of 1.5 the events fall at 0.1, 1.3 and 1.5 seconds; at speed 2 the last one comes after
// 0.75 seconds.
std::shared_ptr<const engine::anim::AnimatorController> bannerAnimation() {
    using namespace engine::anim;
    const double length = BattleTurnAnimationController::BANNER_SECONDS;
    AnimatorStateData show{.name = "Show", .length = length};
    // The hide event must stay later than the show event, which needs a length above 0.3 seconds.
    // These names must match the ones receiveMessage compares.
    show.events = {{.time = 0.1, .function = "onAnimatorShowParticles"},
                   {.time = length - 0.2, .function = "onAnimatorHideParticles"},
                   {.time = length, .function = "onAnimatorFinish"}};
    AnimatorLayerData layer;
    layer.states = {AnimatorStateData{.name = "Idle", .length = 1.0, .loop = true}, show};
    layer.defaultState = "Idle";
    layer.transitions = {
        {.from = "", .to = "Show", .conditions = {{.parameter = BattleTurnAnimator::SHOW}}},
        {.from = "Show", .to = "Idle", .hasExitTime = true, .exitTime = 1.0}};
    return std::make_shared<AnimatorController>(
        AnimatorController{.name = "TurnBanner",
                           .parameters = {{.name = BattleTurnAnimator::SHOW}},
                           .layers = {layer}});
}

void buildBanner(engine::GameObject& root, const char* textKey, engine::Color band) {
    using engine::UiFactory;
    root.ensureRectTransform();
    auto* banner = root.addComponent<BattleTurnAnimator>();
    banner->canvasGroup = root.addComponent<engine::CanvasGroup>();
    banner->animator = root.addComponent<engine::anim::Animator>(bannerAnimation());
    engine::Image* back = UiFactory::image("Band", &root, band, {1400.f, 180.f});
    UiFactory::place(back->gameObject(), {0.f, 0.f}, {1400.f, 180.f});
    // The key is resolved once, here, so a banner keeps the wording it was built with.
    banner->turnText =
        UiFactory::text("TurnText", &root, TextManager::getText(textKey), 72, {1200.f, 140.f});
    engine::GameObject* fx = UiFactory::object("Particles", &root, {1400.f, 180.f});
    banner->particles = fx->addComponent<MultiParticleEffect>();
}

}  // namespace

void BattleTurnAnimationController::registerTemplates() {
    engine::Engine& engine = engine::Engine::current();
    engine.registerTemplate(PLAYER_TEMPLATE, [](engine::GameObject& root) {
        buildBanner(root, "battle_your_turn", {0.16f, 0.34f, 0.62f, 0.9f});
    });
    engine.registerTemplate(OPPONENT_TEMPLATE, [](engine::GameObject& root) {
        buildBanner(root, "battle_enemy_turn", {0.58f, 0.16f, 0.16f, 0.9f});
    });
}

void BattleTurnAnimationController::start() {
    // An empty template name quietly means no banner, while a name that cannot be instantiated is
    // logged. Both give null, which showBeginTurnAnimation takes as a reason to go on at once.
    const auto make = [this](const std::string& templ) -> BattleTurnAnimator* {
        if (templ.empty())
            return nullptr;
        engine::GameObject* banner = engine::Engine::current().instantiate(templ, &gameObject());
        if (!banner) {
            Logger::error("BattleTurnAnimationController", "No banner template {0}", templ);
            return nullptr;
        }
        banner->transform().setLocalPosition({0.f, 0.f, 0.f});
        banner->transform().setLocalScale({1.f, 1.f, 1.f});
        banner->setActive(false);
        return banner->getComponent<BattleTurnAnimator>();
    };
    playerTurnAnimator = make(playerTurnTemplate);
    opponentTurnAnimator = make(opponentTurnTemplate);
}

void BattleTurnAnimationController::showBeginTurnAnimation(const GameUser& gameUser,
                                                           std::function<void()> action) {
    // Stored before any branch because both ways out, at once or after the banner, end in
    // onFinishAnimation, which takes the action from this member.
    callback = std::move(action);
    if (!BattleSettings::autotesting()) {
        const float speed = BattleSettings::ScaleSpeedBySpeedSetting(1.f);
        if (BattleTurnAnimator* banner = playerTurnAnimator.get()) {
            const bool playersTurn = gameUser.isPlayer();
            // Also called on the opponent's turn, with false: that hides a player banner still on
            // screen, and control falls through to run the action at once.
            banner->setVisible(playersTurn, speed, [this] { onFinishAnimation(); });
            if (playersTurn)
                return;
        }
    }
    onFinishAnimation();
}

void BattleTurnAnimationController::onFinishAnimation() {
    // Emptied before the action runs, so an action that begins another turn can store its own
    // callback without losing it here. A repeated call finds nothing to run.
    auto action = std::move(callback);
    callback = nullptr;
    if (action)
        action();
}

}  // namespace qm
