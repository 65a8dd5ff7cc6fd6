/*
 * Runs one discard from start to finish on a reusable widget. Each public variant passes its clip
 * to discard(), which stores the request, takes over the object and starts the animator. From
 * there the clip's messages arrive in receiveMessage() and trigger the effect and sound, then the
 * end of the object's stay. Both endings go through OnFinish(), which releases the widget to its
 * owner, so a new discard() belongs after that call: it overwrites the stored object and callback.
 */
#include "battle/view/board/battle_card_discard.h"

#include <vector>

#include "battle/flow/battle_settings.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/ability_instance.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/view/board/battle_board_clips.h"
#include "core/content/ability.h"
#include "engine/anim/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "ui/battle_effect.h"
#include "ui/card_battle_refs.h"
#include "ui/ui_hooks.h"

namespace qm {

void BattleCardDiscard::discard(BattleView* view, std::shared_ptr<CardInstance> card,
                                std::shared_ptr<AbilityInstance> ability, std::string_view anim,
                                engine::GameObject* object, Callback callback) {
    battleView = view;
    cardInstance = std::move(card);
    abilityInstance = std::move(ability);
    discardedObject = object;
    onFinishCallback = std::move(callback);
    // Forgets the effect of the previous use, so that this discard cannot hide an effect it did
    // not start.
    customFX = nullptr;
    // The position and scale are read before the object is moved, because both are reset below. An
    // object at (120, -40) with scale 0.7 gives these values to the widget and then sits at the
    // container's origin with scale 1, so it does not jump on screen. Local values carry over only
    // if both share a parent. Without an object the clip and callback still run.
    if (object) {
        // The widget takes the object's place in the drag panel and carries it.
        transform().setLocalPosition(object->transform().localPosition());
        transform().setLocalScale(object->transform().localScale());
        object->setParent(cardContainer ? cardContainer.get() : &gameObject(), false);
        object->transform().setLocalScale({1.f, 1.f, 1.f});
        object->transform().setLocalPosition({0.f, 0.f, 0.f});
    }
    if (!animator)
        animator = gameObject().getComponent<engine::anim::Animator>();
    if (engine::anim::Animator* a = animator.get()) {
        // A widget that already has a controller keeps it, so the clip table is consulted only on
        // first use.
        if (!a->controller())
            a->setController(BoardClips::controller(BoardClips::DISCARD));
        a->setSpeed(BattleSettings::ScaleSpeedBySpeedSetting(1));
        // Starting at 0.0 matters for a reused widget, which may have played the same clip last
        // time.
        a->play(anim, -1, 0.0);
    }
}

void BattleCardDiscard::discardFromHand(BattleView* view, std::shared_ptr<CardInstance> card,
                                        std::shared_ptr<AbilityInstance> ability,
                                        engine::GameObject* object, bool enemy,
                                        Callback callback) {
    discard(view, std::move(card), std::move(ability), enemy ? DISCARD_ENEMY : DISCARD, object,
            std::move(callback));
}

void BattleCardDiscard::discardImmediate(BattleView* view, std::shared_ptr<CardInstance> card,
                                         std::shared_ptr<AbilityInstance> ability,
                                         engine::GameObject* object, Callback callback) {
    discard(view, std::move(card), std::move(ability), DISCARD_IMMEDIATE, object,
            std::move(callback));
    // Called here rather than left to a clip message. It has to follow discard(), which stores the
    // object, card and ability that the effect is chosen from and clears `customFX`.
    onAnimatorStartDissappearing();
}

void BattleCardDiscard::discardFake(BattleView* view, std::shared_ptr<CardInstance> card,
                                    std::shared_ptr<AbilityInstance> ability,
                                    engine::GameObject* object, Callback callback) {
    // discard() copies the object's scale to the widget, so setting it to one first makes this
    // clip play at full size: an object at 0.7 leaves the widget at 1, not 0.7.
    if (object)
        object->transform().setLocalScale({1.f, 1.f, 1.f});
    discard(view, std::move(card), std::move(ability), DISCARD_NOFADE, object,
            std::move(callback));
}

void BattleCardDiscard::banish(BattleView* view, std::shared_ptr<CardInstance> card,
                               std::shared_ptr<AbilityInstance> ability,
                               engine::GameObject* object, Callback callback) {
    discard(view, std::move(card), std::move(ability), DISCARD_BANISH, object,
            std::move(callback));
    onAnimatorStartDissappearing();
}

std::string BattleCardDiscard::getCustomEffect() const {
    if (!battleView)
        return {};
    // The ability's own animation takes precedence: a banished card whose ability names one plays
    // that and not the banish effect.
    if (abilityInstance && abilityInstance->ability &&
        !abilityInstance->ability->specialAnimation.empty())
        return abilityInstance->ability->specialAnimation;
    if (cardInstance && cardInstance->banished)
        return BANISH_EFFECT;
    return {};
}

bool BattleCardDiscard::playCustomEffect() {
    const std::string path = getCustomEffect();
    // False covers no path, no effects manager and an effect that could not be made.
    // onAnimatorStartDissappearing() answers each of these with the standard effect.
    if (path.empty() || !effects)
        return false;
    engine::GameObject* object = discardedObject.get();
    CardBattleRefs* card = object ? object->getComponent<CardBattleRefs>() : nullptr;
    BattleEffect* effect = nullptr;
    // A card view plays the effect inside itself. A card back has no CardBattleRefs, so its effect
    // goes to `vfxContainer`, or to the widget when that is missing.
    if (card)
        effect = effects->playEffectInCard(path, *card, BattleViewLayer::ABOVE_DRAG_PANEL);
    else
        effect = effects->playEffectInTransform(
            path, vfxContainer ? *vfxContainer.get() : gameObject(),
            BattleViewLayer::ABOVE_DRAG_PANEL);
    customFX = effect;
    return effect != nullptr;
}

void BattleCardDiscard::onAnimatorStartDissappearing() {
    if (!playCustomEffect())
        if (BattleEffect* fx = discardFX.get()) {
            fx->setupForBattleViewLayer(BattleViewLayer::ABOVE_DRAG_PANEL);
            fx->show();
        }
    if (engine::GameObject* object = discardedObject.get())
        if (auto* card = object->getComponent<CardBattleRefs>())
            if (auto attack = std::dynamic_pointer_cast<CardInstanceAttack>(card->cardInstance)) {
                const std::vector<StatusEffect> none;
                card->SetStatusEffects(nullptr, &none, attack.get());
            }
    if (auto& sfx = UiHooks::current().playSfx)
        sfx(SOUND, "BATTLEFIELD");
}

void BattleCardDiscard::onAnimatorFinishDiscard() {
    // The object goes before OnFinish(), so the callback receives a widget that no longer refers
    // to it.
    if (engine::GameObject* object = discardedObject.get())
        engine::Engine::current().destroy(object);
    discardedObject = nullptr;
    // The custom effect is switched off, not destroyed.
    if (BattleEffect* fx = customFX.get())
        fx->gameObject().setActive(false);
    customFX = nullptr;
    OnFinish();
}

void BattleCardDiscard::onAnimatorDiscardNofadeReachedTopPosition() {
    playCustomEffect();
    // Only an object still inside `cardContainer` is moved out, to the widget's parent and with
    // its place on screen kept. One that has been reparented during the clip stays with its new
    // parent.
    if (engine::GameObject* object = discardedObject.get())
        if (engine::GameObject* holder = cardContainer.get(); holder && object->isChildOf(*holder))
            object->setParent(gameObject().parent(), true);
    OnFinish();
}

void BattleCardDiscard::OnFinish() {
    if (BattleEffect* fx = discardFX.get())
        fx->gameObject().setActive(false);
    if (onFinishCallback) {
        // The callback may hand the widget out again at once.
        auto callback = std::move(onFinishCallback);
        // Emptied before the call, because a callback that starts the next discard() stores a new
        // one here, and clearing afterwards would lose it. It also means that a second OnFinish()
        // calls nobody. The explicit null is needed since a moved-from std::function has an
        // unspecified value.
        onFinishCallback = nullptr;
        callback(*this);
    }
}

bool BattleCardDiscard::receiveMessage(std::string_view name, const engine::anim::MessageArg&) {
    if (name == "onAnimatorStartDissappearing")
        onAnimatorStartDissappearing();
    else if (name == "onAnimatorFinishDiscard")
        onAnimatorFinishDiscard();
    else if (name == "onAnimatorDiscardNofadeReachedTopPosition")
        onAnimatorDiscardNofadeReachedTopPosition();
    else
        return false;
    // Reached for the three known messages; any other name is reported as not handled.
    return true;
}

}  // namespace qm
