/*
 * Runs the card moves of a battle along two separate paths. Draws, zooms and free moves start a
 * task that waits if asked, lifts the card, steps it frame by frame, puts it back and then calls
 * the caller's callback; an attack uses its task just for a short wait and then hands over to a
 * runner or the attack manager. The slide of a dropped ally is instead a component on its own
 * scene object, driven by a tween and filed by card id until its callback clears it. Swapping a
 * played ally's view for a field view happens within the call, with the fade started last. Objects
 * are looked up again through their references after a wait, since they may be gone by then.
 */
#include "battle/view/effects/battle_view_animations.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "battle/flow/battle_settings.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/card_slot.h"
#include "battle/view/battle_view_cards.h"
#include "battle/view/board/battle_attack_manager.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/effects/battle_card_fader.h"
#include "battle/view/effects/battle_effect_realm_recolor.h"
#include "battle/view/effects/battle_effects_manager.h"
#include "core/content/card.h"
#include "ui/battle_effect.h"
#include "ui/card_size.h"
#include "ui/value_lerp.h"
#include "battle/flow/battle_controller.h"
#include "battle/rules/state/card_instance.h"
#include "core/services/logger.h"
#include "core/services/user_preferences.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/time.h"
#include "engine/transform.h"
#include "engine/ui/canvas_group.h"
#include "ui/card_battle_refs.h"

namespace qm {

namespace {

constexpr const char* DRAW_MISSING =
    "Card value was received null in draw phase. Cannot animate the draw card.";
// Also logged for an empty target list, not just for null pointers.
constexpr const char* ATTACK_MISSING =
    "Null card value received in attack phase, either the attacker or the target (or both). "
    "Cannot animate the attack.";

// Does not limit t: values outside 0 to 1 would overshoot the ends, so callers clamp first.
engine::Vector3 lerp(engine::Vector3 a, engine::Vector3 b, float t) {
    return a + (b - a) * t;
}
float clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
float length(engine::Vector3 v) {
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

}  // namespace

// --- per-card animations -------------------------------------------------------------------------

void BattleCardAnimation::init(CardBattleRefs& view, std::string instanceId) {
    cardView = &view;
    cardInstanceId = std::move(instanceId);
}

// The tween is bound to the animation's own object, not to the card, so it can still be stopped
// here after the card's view has gone. It is stopped before the end is reported, because reporting
// leads to this object's destruction.
void BattleCardAnimation::OnCardRemoved() {
    engine::anim::Tweens::stop(gameObject());
    OnFinishAnimation();
}

void BattleCardAnimation::OnFinishAnimation() {
    // Removal, the tween's end and the play's answer may all arrive; the registry hears once.
    if (finished_)
        return;
    // Set before the callback runs, so a second end signal raised from inside it returns at once.
    finished_ = true;
    // The registry's handler destroys this animation's object, so nothing may touch members after
    // this call.
    if (callback)
        callback(*this);
}

// Starts a tween of a plain number from 0 to 1; the position is worked out in slide(). Both
// callbacks capture this, so the tween must not outlive the component, which is why the early
// endings stop it first. The duration and both positions have to be set beforehand.
void BattleSlideToSlotAnimation::OnBegin() {
    Logger::debug(*this, "OnBegin");
    engine::anim::TweenRequest request;
    request.time = duration;
    request.easeType = engine::anim::EaseType::easeOutCirc;
    request.updateCallback = [this](const engine::anim::Tweenable& v) {
        if (const float* f = std::get_if<float>(&v))
            slide(*f);
    };
    request.completeCallback = [this] { OnFinishAnimation(); };
    tween_ = engine::anim::Tweens::valueTo(gameObject(), 0.f, 1.f, std::move(request));
}

void BattleSlideToSlotAnimation::slide(float value) {
    CardBattleRefs* view = cardView.get();
    if (!view) {
        OnFinishAnimation();
        return;
    }
    view->gameObject().transform().setPosition(
        lerp(startPosition, endPosition, clamp01(std::min(value, 1.f))));
}

// Notices a view that has gone even when the tween makes no step.
void BattleSlideToSlotAnimation::update() {
    if (!cardView)
        OnCardRemoved();
}

// Success and failure end the slide alike. The card stays at the point it had reached and is not
// moved on to endPosition here, so its final place is up to the code that handles the answer.
void BattleSlideToSlotAnimation::OnPlayCardSuccess() {
    Logger::debug(*this, "OnPlayCardSuccess");
    tween_.stop();
    OnFinishAnimation();
}

void BattleSlideToSlotAnimation::OnPlayCardFailed() {
    Logger::debug(*this, "OnPlayCardFailed");
    tween_.stop();
    OnFinishAnimation();
}

// --- timing --------------------------------------------------------------------------------------

float BattleViewAnimations::getAnimationTimeScale(DrawAnimationType type) {
    switch (type) {
        case DrawAnimationType::SLOW:
            return 2.f;
        case DrawAnimationType::FAST:
            return 0.5f;
        default:
            return 1.f;
    }
}

float BattleViewAnimations::moveSpeed(float speedOverwrite) {
    // An override of exactly 1 means "no override" and takes the general action speed. Other
    // values scale AnimSpeed: with AnimSpeed 10, an override of 2 and preference 2, the result is
    // 10 * 2 - 0.5 = 19.5.
    if (speedOverwrite == 1.f)
        return BattleSettings::GetActionsSpeed();
    // This path leaves the preference multipliers out and only trims the speed a little.
    float speed = BattleSettings::settings().AnimSpeed * speedOverwrite;
    switch (UserPreferences::GetAnimationSpeedPreference()) {
        case 2:
            speed -= 0.5f;
            break;
        case 4:
            speed -= 0.2f;
            break;
        default:
            break;
    }
    return speed;
}

float BattleViewAnimations::attackShake() {
    // The shake time shrinks as the action speed grows: ShakeSpeed 2 at speed 4 gives 0.5. A speed
    // of zero or less yields 0 instead of a division by zero.
    const float speed = BattleSettings::GetActionsSpeed();
    return speed > 0 ? BattleSettings::settings().ShakeSpeed / speed : 0.f;
}

// --- lifting onto the drag panel -----------------------------------------------------------------

BattleViewAnimations::Lift BattleViewAnimations::lift(engine::GameObject& target) {
    Lift lifted;
    if (engine::Transform* p = target.transform().parent())
        lifted.parent = &p->gameObject();
    if (BattleViewReferences* r = refs.get())
        if (engine::GameObject* panel = r->DragPanel.get())
            target.setParent(panel, true);
    if (CardBattleRefs* view = target.getComponent<CardBattleRefs>()) {
        lifted.view = view;
        lifted.layer = view->currentLayer;
        lifted.raised = view->raisedOverBoard();
        view->updateBattleViewLayer(BattleViewLayer::DRAG_PANEL);
        view->raiseOverBoard();
    }
    return lifted;
}

// Undoes lift(). If the target is gone, or no former parent can be found, it returns before
// touching layer, height or scale.
void BattleViewAnimations::putBack(engine::GameObject* target, const Lift& lifted,
                                   bool resetScale) {
    engine::GameObject* parent = lifted.parent.get();
    if (!target || !parent)
        return;
    target->setParent(parent, true);
    if (CardBattleRefs* view = lifted.view.get()) {
        view->updateBattleViewLayer(lifted.layer);
        // A view that was already raised when it was lifted stays raised; lowering it here would
        // undo a state that this move did not set.
        if (!lifted.raised)
            view->lowerOntoBoard();
    }
    // Sets the scale to exactly one, so no remainder of the frame-by-frame interpolation is left
    // on the card.
    if (resetScale)
        target->transform().setLocalScale(engine::Vector3::one());
}

// --- the move tasks ------------------------------------------------------------------------------

void BattleViewAnimations::RunAnimation(engine::GameObject* target, engine::Vector3 destination,
                                        std::function<void()> onComplete, float speedOverwrite,
                                        float waitTime, bool resetScale) {
    // The task goes on after this call returns, so it owns copies of the arguments and holds the
    // target through a Ref in place of the raw pointer.
    startTask([this, ref = engine::Ref<engine::GameObject>(target), destination,
               onComplete = std::move(onComplete), speedOverwrite, waitTime,
               resetScale]() -> engine::Task {
        // The wait comes before the lift, so the card keeps its place and layer during it, and the
        // start values below are measured when the move really begins.
        if (waitTime > 0)
            co_await engine::seconds(BattleSettings::ScaleTimeBySpeedSetting(waitTime));
        Lift lifted;
        engine::Vector3 startScale = engine::Vector3::one();
        float initialDistance = 0;
        if (engine::GameObject* t = ref.get()) {
            lifted = lift(*t);
            startScale = t->transform().localScale();
            initialDistance = length(destination - t->transform().position());
        }
        // Looks the target up again each frame; if it has gone, the loop ends and the clean-up and
        // callback below still run.
        while (engine::GameObject* t = ref.get()) {
            engine::Transform& tr = t->transform();
            const engine::Vector3 offset = destination - tr.position();
            const float distance = length(offset);
            if (distance == 0)
                break;
            // The speed is read anew each frame, so a changed preference acts on a move in flight.
            // The cap limits the jump after a long frame: at speed 10, a frame of 3 s moves the
            // card 10 units, not 30.
            const float step = moveSpeed(speedOverwrite) *
                               static_cast<float>(std::min(engine::Time::deltaTime(), 1.0));
            // Once the rest fits into one step, the destination itself is assigned and not a
            // computed sum, so the exact zero test above can end the loop. With a step of 4, a
            // distance of 10 shrinks to 6, then 2, then 0.
            tr.setPosition(distance <= step ? destination : tr.position() + offset * (step / distance));
            if (resetScale) {
                // The scale follows the distance covered, not the time, so it reaches one together
                // with the position. With 4 of 10 units left, a is 0.6, and a start scale of 0.5
                // has grown to 0.8. A move that starts at its destination counts as complete.
                const float left = length(destination - tr.position());
                const float a = initialDistance > 0 ? clamp01(1 - left / initialDistance) : 1.f;
                tr.setLocalScale(lerp(startScale, engine::Vector3::one(), a));
            }
            co_await engine::nextFrame();
        }
        // The card is back under its parent before the callback runs, so the callback may move or
        // reparent it without having that undone.
        putBack(ref.get(), lifted, resetScale);
        if (onComplete)
            onComplete();
    });
}

// Interpolates from the position and scale found after the lift, by the share of time elapsed.
// Unlike RunAnimation, the travel time does not depend on the distance.
void BattleViewAnimations::AnimateFixedTime(engine::GameObject* target,
                                            engine::GameObject* destination,
                                            std::function<void()> onComplete,
                                            std::function<void(float)> onStep, bool scaleTime,
                                            float waitTime, bool resetScale,
                                            float animationTimeScale) {
    startTask([this, ref = engine::Ref<engine::GameObject>(target),
               dest = engine::Ref<engine::GameObject>(destination),
               onComplete = std::move(onComplete), onStep = std::move(onStep), scaleTime, waitTime,
               resetScale, animationTimeScale]() -> engine::Task {
        if (waitTime > 0)
            co_await engine::seconds(scaleTime ? BattleSettings::ScaleTimeBySpeedSetting(waitTime)
                                               : waitTime);
        const float base = BattleSettings::settings().FixedAnimationSpeed;
        // FixedAnimationSpeed is used as a time in seconds here. A base of 0.4 s with a factor of
        // 2 lasts 0.8 s before the speed setting, which applies just when scaleTime is set.
        const float duration =
            (scaleTime ? BattleSettings::ScaleTimeBySpeedSetting(base) : base) * animationTimeScale;
        Lift lifted;
        engine::Vector3 origin{}, startScale = engine::Vector3::one();
        engine::Vector3 end{};
        if (engine::GameObject* t = ref.get()) {
            lifted = lift(*t);
            origin = t->transform().position();
            startScale = t->transform().localScale();
        }
        float elapsed = 0;
        bool done = false;
        while (!done) {
            // Time is added before the first step, so the card moves in its first frame. A
            // duration of zero makes a equal to 1 at once and the loop runs a single time.
            elapsed += static_cast<float>(engine::Time::deltaTime());
            float a = duration > 0 ? elapsed / duration : 1.f;
            if (a >= 1) {
                a = 1;
                done = true;
            }
            if (engine::GameObject* t = ref.get()) {
                // The goal is read again each frame. If the destination goes in mid-flight, the
                // last position read from it stays the goal.
                if (engine::GameObject* d = dest.get())
                    end = d->transform().position();
                t->transform().setPosition(lerp(origin, end, clamp01(a)));
                if (resetScale)
                    t->transform().setLocalScale(lerp(startScale, engine::Vector3::one(), clamp01(a)));
            } else {
                done = true;
            }
            // A completed flight ends with a value of exactly 1. When the target has gone, this
            // frame's value is still reported and may be lower, so a listener must not count on
            // seeing 1.
            if (onStep)
                onStep(a);
            // Also waits after the last step, so putBack() and the callback come one frame after
            // the card has arrived.
            co_await engine::nextFrame();
        }
        putBack(ref.get(), lifted, resetScale);
        if (onComplete)
            onComplete();
    });
}

void BattleViewAnimations::StartDrawCardAnimation(engine::GameObject* card,
                                                  engine::GameObject* start,
                                                  engine::GameObject* targetDropZone,
                                                  std::function<void()> onComplete,
                                                  bool scaleByTime, bool pause,
                                                  DrawAnimationType type,
                                                  std::function<void(float)> onStep) {
    if (!card || !start) {
        Logger::warn(*this, DRAW_MISSING);
        if (onComplete)
            onComplete();
        return;
    }
    try {
        // Placed at the start before the task begins, so the card already waits there during the
        // optional pause of 0.3 s.
        card->transform().setPosition(start->transform().position());
        const engine::Vector3 s = card->transform().localScale();
        // Looks at x and y alone; a card already at scale 1 in both keeps its scale untouched
        // throughout the flight.
        const bool resetScale = s.x != 1 || s.y != 1;
        // onComplete is copied, not moved, because the catch block below may still have to call
        // it.
        AnimateFixedTime(card, targetDropZone, onComplete, std::move(onStep), scaleByTime,
                         pause ? 0.3f : 0.f, resetScale, getAnimationTimeScale(type));
    } catch (const std::exception& e) {
        Logger::error(*this, "Error while animating card draw phase.", e);
        if (onComplete)
            onComplete();
    }
}

void BattleViewAnimations::ZoomInCard(engine::GameObject* card, std::function<void()> onComplete,
                                      bool scaleByTime, DrawAnimationType type,
                                      std::function<void(float)> onStep) {
    if (!card) {
        Logger::warn(*this, DRAW_MISSING);
        if (onComplete)
            onComplete();
        return;
    }
    try {
        // The card is its own destination, so origin and goal coincide and it stays put while its
        // scale runs to one.
        AnimateFixedTime(card, card, onComplete, std::move(onStep), scaleByTime, 0, true,
                         getAnimationTimeScale(type));
    } catch (const std::exception& e) {
        Logger::error(*this, "Error while animating card draw phase.", e);
        if (onComplete)
            onComplete();
    }
}

void BattleViewAnimations::StartCardAttackAnimation(CardBattleRefs* attacker,
                                                    const std::vector<CardBattleRefs*>* targets,
                                                    std::function<void()> onHit,
                                                    std::function<void()> onComplete) {
    // Reports the hit before the end, the same order as in the task below. It runs inside the
    // caller's call, so the callbacks can fire before StartCardAttackAnimation returns.
    auto giveUp = [&] {
        if (onHit)
            onHit();
        if (onComplete)
            onComplete();
    };
    if (!attacker || !targets || targets->empty()) {
        Logger::warn(*this, ATTACK_MISSING);
        giveUp();
        return;
    }
    try {
        // The caller's list and the views in it may be gone once the wait is over, so the task
        // keeps its own list of references.
        std::vector<engine::Ref<CardBattleRefs>> targetRefs(targets->begin(), targets->end());
        startTask([this, view = engine::Ref<CardBattleRefs>(attacker),
                   targetRefs = std::move(targetRefs), onHit, onComplete]() -> engine::Task {
            // Preferences 1 and 2 hold the attack back for 0.1 s and 0.05 s; the others wait one
            // frame.
            switch (UserPreferences::GetAnimationSpeedPreference()) {
                case 1:
                    co_await engine::realSeconds(0.1);
                    break;
                case 2:
                    co_await engine::realSeconds(0.05);
                    break;
                default:
                    co_await engine::nextFrame();
                    break;
            }
            CardBattleRefs* a = view.get();
            // Views that went during the wait are left out.
            std::vector<CardBattleRefs*> targets;
            for (const auto& t : targetRefs)
                if (CardBattleRefs* v = t.get())
                    targets.push_back(v);
            if (a && attackRunner && !targets.empty()) {
                // The runner now owes both callbacks, and co_return keeps them from being called a
                // second time below. The target list belongs to this task and ends with it, so a
                // runner that needs it later must copy it.
                attackRunner(*a, targets, attackShake(), onHit, onComplete);
                co_return;
            }
            // The board's attack manager ignores a second attack while one runs: then, as
            // without it, the hit and the end are reported at once so the battle goes on.
            BattleAttackManager* manager = refs ? refs->attackManager.get() : nullptr;
            if (a && manager && !targets.empty() && !manager->_attacking) {
                manager->runAttack(a, targets, attackShake(), onHit, onComplete);
                co_return;
            }
            // Also reached when the attacker, or every target, went during the wait.
            if (onHit)
                onHit();
            if (onComplete)
                onComplete();
        });
    } catch (const std::exception& e) {
        Logger::error(*this, "Error while animating card attack phase.", e);
        giveUp();
    }
}

// --- per-card registry ---------------------------------------------------------------------------

void BattleViewAnimations::SlideMinionToSlot(CardBattleRefs& view, engine::GameObject& dropZone) {
    const std::string id = view.cardInstance ? view.cardInstance->id : std::string();
    // The slide gets an object of its own below this one, so ending it destroys that object and
    // leaves the card alone.
    engine::GameObject* object =
        gameObject().engine().createObject("BattleSlideToSlotAnimation " + id, &gameObject());
    auto* animation = object->addComponent<BattleSlideToSlotAnimation>();
    animation->init(view, id);
    animation->duration = slideToSlotDuration;
    animation->startPosition = view.gameObject().transform().position();
    // The slot's position is read once; a slot that moves during the slide is not followed.
    animation->endPosition = dropZone.transform().position();
    BeginAnimation(*animation, id);
}

void BattleViewAnimations::BeginAnimation(BattleCardAnimation& animation,
                                          const std::string& cardInstanceId) {
    // The callback and the registry entry are in place before Begin(), so an animation that ended
    // right away would still be found and cleaned up.
    animation.callback = [this](BattleCardAnimation& a) { OnAnimationFinished(a); };
    animations[cardInstanceId] = &animation;
    animation.Begin();
}

// An unknown id is ignored, since the slide may have ended before the answer came. Ending the
// animation erases its entry through the callback, so the iterator must not be used after the
// call.
void BattleViewAnimations::OnPlayCardSuccess(const std::string& cardInstanceId) {
    const auto it = animations.find(cardInstanceId);
    if (it != animations.end())
        if (BattleCardAnimation* a = it->second.get())
            a->OnPlayCardSuccess();
}

void BattleViewAnimations::OnPlayCardFailed(const std::string& cardInstanceId) {
    const auto it = animations.find(cardInstanceId);
    if (it != animations.end())
        if (BattleCardAnimation* a = it->second.get())
            a->OnPlayCardFailed();
}

void BattleViewAnimations::OnAnimationFinished(BattleCardAnimation& animation) {
    Logger::debug(*this, "OnAnimationFinished {0}", animation.cardInstanceId);
    const auto it = animations.find(animation.cardInstanceId);
    if (it != animations.end())
        animations.erase(it);
    else
        Logger::warn(*this, "Couldn't find animation for card {0}", animation.cardInstanceId);
    // Comes last because the id used above lives in the component on this object. It is destroyed
    // even if no entry was found.
    gameObject().engine().destroy(&animation.gameObject());
}

}  // namespace qm

// --- the played ally's field view ----------------------------------------------------------------

namespace qm {

// Does nothing for a null effect or for one without a recolor component, so the result of
// playEffectInCard() can be passed on unchecked.
void BattleViewAnimations::setupLegendaryResizeFX(BattleEffect* effect, const CardInstance& card) {
    if (!effect)
        return;
    if (auto* recolor = effect->gameObject().getComponent<BattleEffectRealmRecolor>())
        recolor->recolor(card);
}

CardBattleRefs* BattleViewAnimations::PlayDropMinionAnimation(CardBattleRefs* view,
                                                              const CardSlot& targetSlot,
                                                              SlotType slotType,
                                                              bool createdNewCard, bool doDrop) {
    if (!view)
        return nullptr;
    BattleViewReferences* r = refs.get();
    // Holds the card through its own shared pointer, because the view it is read from is cleared
    // below while the card is still needed.
    std::shared_ptr<CardInstance> card = view->cardInstance;
    // A view that is not yet SIMPLE is replaced by a new one. The old one is cleared first, since
    // both go by the same instance id and the lookup must find the new view. From then on the
    // caller has to use the returned pointer, which is null if no new view came about.
    if (view->size != CardSize::SIMPLE && card && r && r->cards) {
        r->cards->ClearCardViewByInstanceId(card->id, true);
        CardBattleRefs* fresh = battleView
                                    ? (battleView->GetNewCard(*card, slotType, targetSlot.slot,
                                                              false, doDrop),
                                       r->cards->GetCardViewByInstanceId(card->id))
                                    : r->cards->GetNewCard(card, slotType, targetSlot.slot, false,
                                                           doDrop);
        if (!fresh)
            return nullptr;
        view = fresh;
        // Rarity level 5 selects the legendary effect, which is then recoloured to match the card.
        const bool legendary = card->card && card->card->getRarityLevel() == 5;
        if (BattleEffectsManager* m = r->effectsManager.get()) {
            BattleEffect* effect = m->playEffectInCard(
                battleController, legendary ? RESIZE_LEGENDARY_FX : RESIZE_FX, view,
                BattleViewLayer::FIELD);
            if (legendary)
                setupLegendaryResizeFX(effect, *card);
        }
    } else if (!createdNewCard) {
        // A view that was not replaced and not newly created is already on show, so it gets
        // neither fade nor sound.
        return view;
    }
    if (auto* fader = dynamic_cast<CanvasGroupFader*>(view->fader.get())) {
        // Hidden first, so the fade starts from nothing and the new view does not flash up at full
        // strength.
        fader->hide();
        float duration = 0.3f;
        // The board's card fader sets the fade time if there is one; otherwise 0.3 s applies.
        if (r && r->cardFader)
            if (auto* cardFader = r->cardFader->getComponent<BattleCardFader>())
                duration = cardFader->fadeDuration;
        fader->fadeIn(duration);
        if (battleView)
            battleView->PlaySFXClip(SUMMON_SOUND, SFXCategory::BATTLEFIELD);
    }
    return view;
}

}  // namespace qm
