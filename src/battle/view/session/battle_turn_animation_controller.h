#pragma once
// The banner that announces the player's turn. showBeginTurnAnimation keeps the begin-turn
// action's callback; for the player's turn (and outside automatic test play) the player banner
// fires "show" at the animation-speed preference's multiplier and the callback runs when the
// banner's animation sends "onAnimatorFinish". The opponent's turn, test play or a missing banner
// run the callback in the same call. The opponent banner is made but never shown.
//
// BattleTurnAnimator is the banner's own component: its animation sends
// "onAnimatorShowParticles", "onAnimatorHideParticles" and "onAnimatorFinish". Main thread only.
#include <functional>
#include <string>

#include "engine/anim/message.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class CanvasGroup;
class Text;
namespace anim {
class Animator;
}
}  // namespace engine
class GameUser;
class MultiParticleEffect;

class BattleTurnAnimator : public engine::Component, public engine::anim::MessageReceiver {
  public:
    static constexpr const char* SHOW = "show";

    engine::Ref<engine::anim::Animator> animator;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    engine::Ref<engine::Text> turnText;
    engine::Ref<MultiParticleEffect> particles;
    std::function<void()> callback;

    void awake() override;
    void setVisible(bool visible, float animatorSpeed, std::function<void()> action);
    void onAnimatorShowParticles();
    void onAnimatorHideParticles();
    void onAnimatorFinish();
    bool receiveMessage(std::string_view name, const engine::anim::MessageArg& arg) override;
};

class BattleTurnAnimationController : public engine::Component {
  public:
    static constexpr const char* PLAYER_TEMPLATE = "Player Turn Banner";
    static constexpr const char* OPPONENT_TEMPLATE = "Opponent Turn Banner";
    static constexpr double BANNER_SECONDS = 1.5;
    // Our two banners: the text of "battle_your_turn" (the opponent's "battle_enemy_turn") over a
    // band, with particles, shown for BANNER_SECONDS at speed 1.
    static void registerTemplates();

    std::string playerTurnTemplate = PLAYER_TEMPLATE;
    std::string opponentTurnTemplate = OPPONENT_TEMPLATE;
    engine::Ref<BattleTurnAnimator> playerTurnAnimator;
    engine::Ref<BattleTurnAnimator> opponentTurnAnimator;
    std::function<void()> callback;

    void start() override;
    void showBeginTurnAnimation(const GameUser& gameUser, std::function<void()> action);
    void onFinishAnimation();
};

}  // namespace qm
