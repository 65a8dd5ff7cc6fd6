/*
 * Lays out a reward's item views, flies them to their slots and closes the dialog once the reward
 * is claimed. setReward fills the loader, pairs views with slots through place, then starts the
 * stored pairings, each of which hands its two points to the view's MoveRewardUI. onClickDismiss
 * lets the loader play the claim and leaves a timed task to run the opener's callback and destroy
 * the dialog. Dismissing and onDestroy both stop the shimmer loop, so a dialog destroyed without a
 * click goes quiet too.
 */
#include "progression/view/rewards_fly_anim_controller.h"

#include <algorithm>

#include "core/services/notification_manager.h"
#include "core/user/reward.h"
#include "engine/anim/particle_system.h"
#include "engine/anim/tween.h"
#include "engine/game_object.h"
#include "engine/task.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "progression/view/reward_item_ui.h"
#include "progression/view/rewards_loader_ui.h"
#include "shell/audio_manager.h"

namespace qm {

namespace {
constexpr const char* kShimmerLoop = "ui_reward_shimmer_loop";
}  // namespace

// An unset _effects or an unknown name is a quiet no-op, so a template may leave out effects.
// Switching on also plays the object's particle system if it has one; switching off only
// deactivates the object.
void MoveRewardUI::setEffect(const std::string& name, bool on) {
    auto* effects = _effects.get();
    engine::GameObject* fx = effects ? effects->find(name) : nullptr;
    if (!fx)
        return;
    fx->setActive(on);
    if (on)
        if (auto* particles = fx->getComponent<engine::anim::ParticleSystem>())
            particles->play();
}

// Runs two tweens of equal length, the move on the view and the scale on its icon, so both end
// together. Only the move has a completion callback, and that one brings the text back.
void MoveRewardUI::beginMoving(engine::Vector3 origin, engine::Vector3 target) {
    using engine::anim::EaseType;
    using engine::anim::TweenKind;
    using engine::anim::TweenRequest;
    setEffect(_movingEffectName, true);
    gameObject().transform().setPosition(origin);
    if (auto* text = _text.get())
        text->gameObject().setActive(false);
    // The callback holds a Ref instead of this because the view can be destroyed in mid-flight,
    // for example by a refill of the loader. get() then gives null and the callback does nothing.
    engine::Ref<MoveRewardUI> self(this);
    engine::anim::Tweens::start(gameObject(),
                                TweenRequest{.kind = TweenKind::MoveTo,
                                             .time = kArriveSeconds,
                                             .easeType = EaseType::easeOutQuad,
                                             .x = target.x,
                                             .y = target.y,
                                             .completeCallback = [self] {
                                                 if (auto* move = self.get())
                                                     move->onPresentationFinished();
                                             }});
    if (auto* icon = _icon.get()) {
        // Set before the tween starts, so the icon grows from zero instead of from the scale it
        // had.
        icon->gameObject().transform().setLocalScale({0.f, 0.f, 0.f});
        engine::anim::Tweens::start(icon->gameObject(), TweenRequest{.kind = TweenKind::ScaleTo,
                                                                     .time = kArriveSeconds,
                                                                     .easeType = EaseType::easeOutQuad,
                                                                     .x = 1.f,
                                                                     .y = 1.f,
                                                                     .z = 1.f});
    }
}

void MoveRewardUI::onPresentationFinished() {
    setEffect(_movingEffectName, false);
    if (auto* text = _text.get())
        text->gameObject().setActive(true);
    setEffect(_loopEffectName, true);
}

void MoveRewardUI::dismiss() {
    setEffect(_loopEffectName, false);
    setEffect(_dismissEffectName, true);
}

void MovingRewardItem::beginMoving() {
    auto* item = _item.get();
    if (!item)
        return;
    // A view without a MoveRewardUI stays at the origin, where place has already put it.
    if (auto* move = item->gameObject().getComponent<MoveRewardUI>())
        move->beginMoving(_origin, _destination);
}

// Puts the view at the origin at once and stores the slot's position by value, so moving the slot
// later does not change the target. With a null view or slot nothing is recorded and the view
// stays where the loader made it.
void RewardsFlyAnimController::place(RewardItemUI* view, engine::Vector3 origin,
                                     engine::GameObject* slot) {
    if (!view || !slot)
        return;
    view->gameObject().transform().setPosition(origin);
    _movingRewards.push_back({view, origin, slot->transform().position()});
}

void RewardsFlyAnimController::setReward(std::shared_ptr<Reward> reward, engine::Vector3 origin,
                                         std::function<void()> onDismiss) {
    // Stored before the loader check, so a dismiss still runs the opener's action when there is no
    // loader.
    _dismissCallback = std::move(onDismiss);
    auto* loader = _rewardsLoader.get();
    if (!loader)
        return;
    loader->setReward(std::move(reward), false, nullptr);
    std::vector<RewardItemUI*> views = loader->getRewards();
    std::vector<engine::GameObject*> slots;
    for (const auto& slot : _rewardsPosToGo)
        slots.push_back(slot.get());
    const auto pack = std::find_if(views.begin(), views.end(),
                                   [](RewardItemUI* v) { return v->isPackItem(); });
    // With a pack, gold and emeralds there are three views: the pack goes to the bottom and the
    // other two take slots 0 and 1. A pack alone also goes to the bottom, and the empty list left
    // over makes the loop below do nothing.
    if (pack != views.end() && views.size() != 2) {
        engine::GameObject* bottom = _bottomRewardPos.get();
        place(*pack, origin, bottom);
        // The bottom slot may also be in the general list; removing it keeps another view from
        // landing on the pack.
        std::erase(slots, bottom);
        // Comes after place because erasing invalidates the iterator.
        views.erase(pack);
    }
    // A pack with one other view took the two-slot rule above, so one view left is alone.
    if (views.size() == 1) {
        place(views.front(), origin, _centerRewardPos.get());
    } else {
        // Stops at the shorter list: with five views and four slots the fifth gets no entry in
        // _movingRewards and does not fly.
        for (std::size_t i = 0; i < views.size() && i < slots.size(); ++i)
            place(views[i], origin, slots[i]);
    }
    if (auto* bottom = _dismissButtonBottom.get())
        bottom->setActive(true);
    for (auto& moving : _movingRewards)
        moving.beginMoving();
    if (AudioManager* audio = AudioManager::instance())
        audio->PlaySFXClip("ui_rewards_fly_display", "UI_GAME");
    startTask([]() -> engine::Task {
        co_await engine::seconds(kShimmerDelaySeconds);
        if (AudioManager* audio = AudioManager::instance())
            audio->LoopSFXClip(kShimmerLoop);
    });
}

void RewardsFlyAnimController::onClickDismiss() {
    if (_clickedDismiss)
        return;
    // Set before the claim starts and never reset, so a second click during the closing delay
    // cannot claim again.
    _clickedDismiss = true;
    if (auto* loader = _rewardsLoader.get())
        loader->playAnimClaim();
    startTask([this]() -> engine::Task {
        co_await engine::seconds(kCloseSeconds);
        // The member is emptied before the call, so the callback runs at most once. The dialog is
        // destroyed only after the callback returns.
        if (auto done = std::exchange(_dismissCallback, nullptr))
            done();
        engine::Object::destroy(&gameObject());
    });
    if (AudioManager* audio = AudioManager::instance()) {
        audio->PlaySFXClip("ui_rewards_fly_items_chosen", "UI_GAME");
        audio->stopLoopSFX(kShimmerLoop, kShimmerFadeSeconds);
    }
}

void RewardsFlyAnimController::onDestroy() {
    // Stops the loop without a fade, unlike the dismiss, which fades it over kShimmerFadeSeconds.
    if (AudioManager* audio = AudioManager::instance())
        audio->stopLoopSFX(kShimmerLoop, 0.f);
    NotificationManager::post(NotificationManager::ENABLE_UPDATE_HEADER_VALUES);
}

}  // namespace qm
