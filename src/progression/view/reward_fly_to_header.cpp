/*
 * Sends a copy of a reward's icon to the header and credits the amount when it lands. startFlying
 * runs a task that finds the header item, makes the copy and waits for the end of the frame before
 * beginMoving starts the tweens. The move tween's callback, onDisable and onDestroy all end in
 * onComplete, where _flying lets only the first of them credit the flight.
 */
#include "progression/view/reward_fly_to_header.h"

#include "core/services/logger.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/tween.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "progression/view/reward_item_ui.h"
#include "progression/view/reward_view_hooks.h"
#include "shell/audio_manager.h"

namespace qm {

namespace {

void playEffect(engine::GameObject* fx) {
    if (!fx)
        return;
    fx->setActive(true);
    if (auto* particles = fx->getComponent<engine::anim::ParticleSystem>())
        particles->play();
}

}  // namespace

// Takes type, icon and the view to hide from the RewardItemUI on the same object. Without such a
// view the fields keep their values.
void RewardFlyToHeader::initReward() {
    auto* view = gameObject().getComponent<RewardItemUI>();
    if (!view)
        return;
    _type = view->getItemName();
    _iconStart = view->getIcon();
    _rewardHide = view;
}

// Setting a non-empty type here makes the task skip initReward, so the object needs no
// RewardItemUI.
void RewardFlyToHeader::startFlying(std::int64_t amount, std::string type,
                                    engine::Image* iconStart) {
    _type = std::move(type);
    _iconStart = iconStart;
    Logger::debug("RewardFlyToHeader", "Fly to header {0} amount:{1}", _type, amount);
    startFlying(amount);
}

void RewardFlyToHeader::startFlying(std::int64_t amount) {
    // Comes before the active check, so that an inactive view is still heard.
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip("ui_reward", "UI_GAME");
    if (!gameObject().activeInHierarchy())
        return;
    // The task runs within this call up to the wait for the end of the frame, so flyingIcon() is
    // already set when startFlying returns.
    startTask([this, amount]() -> engine::Task {
        if (_type.empty())
            initReward();
        playClaim();
        // Set before the lookup, so a flight without a header item leaves it true; onComplete then
        // finds _headerItem null and credits nothing.
        _flying = true;
        _amount = amount;
        auto& lookup = RewardViewHooks::current().getHeaderItem;
        _headerItem = lookup ? lookup(_type) : nullptr;
        if (!_headerItem)
            co_return;
        engine::Image* start = _iconStart.get();
        engine::GameObject* parent = _headerItem->flightParent();
        if (!start || !parent)
            co_return;
        auto& engine = engine::Engine::current();
        engine::GameObject* icon = engine.instantiate(start->gameObject(), parent);
        if (!icon)
            co_return;
        _icon = icon;
        if (_hideOnFly)
            if (auto* hide = _rewardHide.get())
                hide->show(false);
        // The copy has a different parent from the start icon, so its world position has to be set
        // explicitly.
        icon->transform().setPosition(start->gameObject().transform().position());
        icon->setActive(true);
        // The projectile is copied under the icon, so it travels with it and goes when the icon is
        // destroyed.
        if (auto* effects = _effects.get())
            if (engine::GameObject* projectile = effects->find(_proyectileVFXName))
                playEffect(engine.instantiate(*projectile, icon));
        if (auto* rect = icon->rectTransform()) {
            rect->setAnchorMin({0.5f, 0.5f});
            rect->setAnchorMax({0.5f, 0.5f});
        }
        co_await engine::endOfFrame();
        // The view may have been disabled or destroyed during the wait; onComplete has then
        // cleared both, and there is nothing left to move.
        if (!_flying || !_icon)
            co_return;
        _headerItem->startIconFlightTo(_icon.get());
        const engine::Vector2 to = _headerItem->getFlyToLocation();
        // The path starts at this object's own position, not at the start icon's, where the copy
        // stood until now.
        beginMoving(gameObject().transform().position(), {to.x, to.y, 0.f});
    });
}

// Unlike the projectile, the claim effect is not copied: the object found in _effects is itself
// switched on and played.
void RewardFlyToHeader::playClaim() {
    auto* effects = _effects.get();
    engine::GameObject* fx = effects ? effects->find(_startVFXName) : nullptr;
    _startVFX = fx;
    playEffect(fx);
}

void RewardFlyToHeader::beginMoving(engine::Vector3 origin, engine::Vector3 target) {
    engine::GameObject* icon = _icon.get();
    if (!icon)
        return;
    icon->transform().setPosition(origin);
    using engine::anim::EaseType;
    using engine::anim::TweenKind;
    using engine::anim::TweenRequest;
    // The tweens run on the icon, not on this object, so their callbacks hold a Ref and do nothing
    // once the component is gone.
    engine::Ref<RewardFlyToHeader> self(this);
    engine::anim::Tweens::start(
        *icon, TweenRequest{.kind = TweenKind::MoveTo,
                            .time = _timeFly,
                            .easeType = EaseType::easeOutQuad,
                            .x = target.x,
                            .y = target.y,
                            .completeCallback = [self] {
                                if (auto* flight = self.get())
                                    flight->onComplete();
                            }});
    engine::anim::Tweens::start(*icon, TweenRequest{.kind = TweenKind::ScaleTo,
                                                    .time = _timeFly,
                                                    .easeType = EaseType::linear,
                                                    .x = kArrivalScale,
                                                    .y = kArrivalScale,
                                                    .z = 1.f});
    _iconCanvasGroup = icon->getOrAddComponent<engine::CanvasGroup>();
    // With the default 0.5 s flight the fade waits 0.4 s and ends together with the move. For a
    // flight shorter than kFadeSeconds the delay is held at 0.
    engine::anim::Tweens::start(
        *icon, TweenRequest{.kind = TweenKind::Value,
                            .time = kFadeSeconds,
                            .delay = std::max(0.0, static_cast<double>(_timeFly - kFadeSeconds)),
                            .easeType = EaseType::linear,
                            .from = 1.f,
                            .to = 0.f,
                            .updateCallback = [self](const engine::anim::Tweenable& v) {
                                if (auto* flight = self.get())
                                    if (const float* alpha = std::get_if<float>(&v))
                                        flight->updateValueAlpha(*alpha);
                            }});
}

void RewardFlyToHeader::updateValueAlpha(float value) {
    if (auto* group = _iconCanvasGroup.get())
        group->alpha = value;
}

void RewardFlyToHeader::onComplete() {
    // Cleared before anything else is done, because destroying the object below leads back here
    // through onDestroy, and the amount must be credited once.
    if (!_flying)
        return;
    _flying = false;
    // On an early end the tweens are still running and would go on changing an icon that now
    // belongs to the header item.
    if (auto* icon = _icon.get())
        engine::anim::Tweens::stop(*icon);
    engine::anim::Tweens::stop(gameObject());
    // Asked again rather than trusted: the header may have gone (a scene change) mid-flight.
    const bool started = std::exchange(_headerItem, nullptr) != nullptr;
    // The pointer kept from the start only tells whether a header item was found then; it is not
    // dereferenced here.
    auto& lookup = RewardViewHooks::current().getHeaderItem;
    RewardFlightTarget* target = started && lookup ? lookup(_type) : nullptr;
    // A target is handed the icon along with the amount; without one the icon is destroyed here,
    // so no copy stays behind under the header.
    if (target)
        target->finishIconFlightTo(_amount, _amountAdded, _icon.get());
    else if (auto* icon = _icon.get())
        engine::Object::destroy(icon);
    _icon.reset();
    if (_destroyOnComplete)
        engine::Object::destroy(&gameObject());
}

}  // namespace qm
