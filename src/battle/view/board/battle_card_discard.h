#pragma once
// The widget that plays a card view or card back leaving the game: the discard, the enemy's
// discard, the immediate discard, the banish (both start disappearing at once) and the fake
// discard of a protected card, with the particle effect (the ability's own animation, the banish
// effect, or the standard one) and the sound "discard". The effects manager pools the widgets;
// one lives from discard() until OnFinish hands it back through its callback. The discarded
// object is destroyed at the end of every clip except the fake discard's, which hands it back
// to the scene. Effects are played through DiscardEffects, which the effects manager provides.
// Main thread only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
}  // namespace engine
class AbilityInstance;
class BattleEffect;
class BattleView;
class CardBattleRefs;
class CardInstance;

// What the discard asks of the effects manager: an effect by path played in a card view or in a
// holder, on a layer; none when there is no such effect.
class DiscardEffects {
  public:
    virtual ~DiscardEffects() = default;
    virtual BattleEffect* playEffectInCard(const std::string& path, CardBattleRefs& card,
                                           int layer) = 0;
    virtual BattleEffect* playEffectInTransform(const std::string& path,
                                                engine::GameObject& parent, int layer) = 0;
};

class BattleCardDiscard : public engine::Component, public engine::anim::MessageReceiver {
  public:
    BattleCardDiscard() = default;
    BattleCardDiscard(const BattleCardDiscard&) = default;

    static constexpr const char* DISCARD = "card_discard";
    static constexpr const char* DISCARD_ENEMY = "card_discard_enemy";
    static constexpr const char* DISCARD_IMMEDIATE = "card_discard_immediate";
    static constexpr const char* DISCARD_NOFADE = "card_discard_nofade";
    static constexpr const char* DISCARD_BANISH = "card_discard_banish";
    static constexpr const char* BANISH_EFFECT = "BanishFromPlay_FX";
    static constexpr const char* SOUND = "discard";

    engine::Ref<engine::GameObject> cardContainer;
    engine::Ref<engine::GameObject> vfxContainer;
    engine::Ref<BattleEffect> discardFX;
    engine::Ref<engine::anim::Animator> animator;
    bool isLarge = false;
    std::shared_ptr<CardInstance> cardInstance;
    std::shared_ptr<AbilityInstance> abilityInstance;
    BattleView* battleView = nullptr;
    DiscardEffects* effects = nullptr;
    engine::Ref<engine::GameObject> discardedObject;
    std::function<void(BattleCardDiscard&)> onFinishCallback;
    engine::Ref<BattleEffect> customFX;

    using Callback = std::function<void(BattleCardDiscard&)>;
    void discard(BattleView* view, std::shared_ptr<CardInstance> card,
                 std::shared_ptr<AbilityInstance> ability, std::string_view anim,
                 engine::GameObject* object, Callback callback);
    void discardFromHand(BattleView* view, std::shared_ptr<CardInstance> card,
                         std::shared_ptr<AbilityInstance> ability, engine::GameObject* object,
                         bool enemy, Callback callback);
    void discardImmediate(BattleView* view, std::shared_ptr<CardInstance> card,
                          std::shared_ptr<AbilityInstance> ability, engine::GameObject* object,
                          Callback callback);
    void discardFake(BattleView* view, std::shared_ptr<CardInstance> card,
                     std::shared_ptr<AbilityInstance> ability, engine::GameObject* object,
                     Callback callback);
    void banish(BattleView* view, std::shared_ptr<CardInstance> card,
                std::shared_ptr<AbilityInstance> ability, engine::GameObject* object,
                Callback callback);

    // Empty for none.
    std::string getCustomEffect() const;
    bool playCustomEffect();
    void onAnimatorStartDissappearing();
    void onAnimatorFinishDiscard();
    void onAnimatorDiscardNofadeReachedTopPosition();
    void OnFinish();
    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;
};

}  // namespace qm
