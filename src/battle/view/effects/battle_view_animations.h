#pragma once
// Moves card objects about the battlefield for the battle actions. Every move runs as a task on
// this component, one step per frame: the object is lifted onto the drag panel (a card view on
// the DRAG_PANEL layer, raised over the board) and put back at the end, as raised as it was,
// when it and its former parent still exist; the completion callback runs in every case, also
// when the object went in flight. Timing comes from
// the battle settings and the animation-speed preference:
//   RunAnimation      variable speed; the frame step counts at most 1 s
//   AnimateFixedTime  FixedAnimationSpeed seconds x the draw type's factor, linear, following a
//                     moving destination
// Missing inputs log a warning and still call the callbacks, so no action waits for an animation
// that cannot run. The per-card slide of a dropped ally is a registry entry keyed by card id that
// goes when the slide ends, the view goes, or the play succeeds or fails.
// Main thread only; no exception leaves a callback or a task step.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "battle/flow/moves/battle_view_component.h"
#include "battle/flow/view/battle_card_motion_view.h"
#include "engine/anim/tween.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
}
class BattleDropZone;
class BattleEffect;
class BattleViewReferences;
class CardBattleRefs;
class CardInstance;
class CardSlot;

// A per-card animation with its own scene object; it reports its end once through `callback`.
class BattleCardAnimation : public engine::Component {
  public:
    BattleCardAnimation() = default;
    BattleCardAnimation(const BattleCardAnimation&) = default;

    engine::Ref<CardBattleRefs> cardView;
    std::string cardInstanceId;
    std::function<void(BattleCardAnimation&)> callback;

    void init(CardBattleRefs& view, std::string instanceId);
    void Begin() { OnBegin(); }
    // The view went: the animation's tween stops and it ends.
    void OnCardRemoved();
    void OnFinishAnimation();
    virtual void OnBegin() {}
    virtual void OnPlayCardSuccess() {}
    virtual void OnPlayCardFailed() {}

  private:
    bool finished_ = false;
};

// Slides a just-dropped ally from where it was let go to its slot while the move is confirmed.
class BattleSlideToSlotAnimation : public BattleCardAnimation {
  public:
    BattleSlideToSlotAnimation() = default;
    BattleSlideToSlotAnimation(const BattleSlideToSlotAnimation&) = default;

    float duration = 0.8f;
    engine::Vector3 startPosition{};
    engine::Vector3 endPosition{};

    void OnBegin() override;
    void OnPlayCardSuccess() override;
    void OnPlayCardFailed() override;
    void update() override;
    void slide(float value);

  private:
    engine::anim::TweenHandle tween_;
};

class BattleViewAnimations : public engine::Component, public BattleViewComponent {
  public:
    BattleViewAnimations() = default;
    BattleViewAnimations(const BattleViewAnimations&) = default;

    static constexpr const char* RESIZE_FX = "CardResize_FX";
    static constexpr const char* RESIZE_LEGENDARY_FX = "CardResize_LegendaryFX";
    static constexpr const char* SUMMON_SOUND = "summon_ally";

    engine::Ref<BattleViewReferences> refs;
    float slideToSlotDuration = 0.8f;
    // Running per-card animations by card instance id.
    std::map<std::string, engine::Ref<BattleCardAnimation>> animations;
    // Runs an attack once it is due, before the board's attack manager (a test's stand-in);
    // without either the hit and then the end are reported at once.
    std::function<void(CardBattleRefs& attacker, const std::vector<CardBattleRefs*>& targets,
                       float shake, std::function<void()> onHit, std::function<void()> onComplete)>
        attackRunner;

    static float getAnimationTimeScale(DrawAnimationType type);
    // The speed of a variable-speed move for that speed override (units per second).
    static float moveSpeed(float speedOverwrite);
    // The shake time of an attack.
    static float attackShake();

    void RunAnimation(engine::GameObject* target, engine::Vector3 destination,
                      std::function<void()> onComplete, float speedOverwrite, float waitTime,
                      bool resetScale);
    void AnimateFixedTime(engine::GameObject* target, engine::GameObject* destination,
                          std::function<void()> onComplete, std::function<void(float)> onStep,
                          bool scaleTime, float waitTime, bool resetScale,
                          float animationTimeScale);
    // `onStep` opens the hand slot in step with the flight.
    void StartDrawCardAnimation(engine::GameObject* card, engine::GameObject* start,
                                engine::GameObject* targetDropZone,
                                std::function<void()> onComplete, bool scaleByTime, bool pause,
                                DrawAnimationType type, std::function<void(float)> onStep = {});
    void ZoomInCard(engine::GameObject* card, std::function<void()> onComplete, bool scaleByTime,
                    DrawAnimationType type, std::function<void(float)> onStep);
    void StartCardAttackAnimation(CardBattleRefs* attacker,
                                  const std::vector<CardBattleRefs*>* targets,
                                  std::function<void()> onHit, std::function<void()> onComplete);
    // Turns a played ally's view into its field view; returns the view that now stands for it.
    CardBattleRefs* PlayDropMinionAnimation(CardBattleRefs* view, const CardSlot& targetSlot,
                                            SlotType slotType, bool createdNewCard, bool doDrop);
    void SlideMinionToSlot(CardBattleRefs& view, engine::GameObject& dropZone);
    void OnPlayCardSuccess(const std::string& cardInstanceId);
    void OnPlayCardFailed(const std::string& cardInstanceId);
    void BeginAnimation(BattleCardAnimation& animation, const std::string& cardInstanceId);
    void OnAnimationFinished(BattleCardAnimation& animation);
    // Recolours a legendary resize effect by the card's realm.
    static void setupLegendaryResizeFX(BattleEffect* effect, const CardInstance& card);

  private:
    struct Lift {
        engine::Ref<engine::GameObject> parent;
        engine::Ref<CardBattleRefs> view;
        int layer = 0;
        bool raised = false;
    };
    Lift lift(engine::GameObject& target);
    static void putBack(engine::GameObject* target, const Lift& lifted, bool resetScale);
};

}  // namespace qm
