#pragma once
// The animations of a ladder tile, on the tile's object: the win ("solo_win" with
// "ui_arena_solo_win_arena_round"; the boss "solo_win_boss" and its effect for 3 s, silent), the
// crown flying to the win counter (quintic in; the counter counts one on arrival), the skull
// flying to the loss row (quintic in, scaled to 0.5; the skull is marked on arrival), the flight
// to the centre (quartic in; hidden on arrival), the fade-out, and the boss's chains
// ("ChainsLocked", "ChainsUnlocked", "ChainsBreakingBoss"). Animator states played are also
// written to the recorder as "solo anim" with "<tile> <state>". Main thread only.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/task.h"

namespace qm {

namespace engine {
class GameObject;
namespace anim {
class Animator;
}
}  // namespace engine
class SoloCounterWinsUI;
class SoloSkullCheckUI;

class SoloOpponenetAnimUI : public engine::Component {
  public:
    static constexpr const char* WIN_STATE = "solo_win";
    static constexpr const char* FADE_OUT_STATE = "OpponentFadeOutAnim";

    engine::Ref<engine::GameObject> _crownToMove;
    engine::Ref<engine::GameObject> _crown;
    engine::Ref<engine::GameObject> _crownTrail;
    engine::Ref<engine::GameObject> _skullToMove;
    engine::Ref<engine::GameObject> _skull;
    engine::Ref<engine::GameObject> _skullTrail;
    engine::Ref<engine::GameObject> _fxDefeated;
    engine::Ref<engine::anim::Animator> _animationWin;
    engine::Ref<SoloCounterWinsUI> _crownsCounter;
    engine::Ref<SoloSkullCheckUI> _skullCheckUi;

    virtual void playAnimWin();
    void playFlyCrownAnim(SoloCounterWinsUI* crownsCounter, float time);
    void onCompleteFlyCrown();
    void playFlySkullAnim(SoloSkullCheckUI* toObject, float time);
    void onCompleteFlySkull();
    void playFlyCenter(engine::GameObject* movePosition, float time);
    void onCompleteFlyCenter();
    void fadeOut();

  protected:
    void play(engine::anim::Animator* animator, const char* state);
};

class SoloBossAnimUI : public SoloOpponenetAnimUI {
  public:
    static constexpr const char* WIN_BOSS_STATE = "solo_win_boss";
    static constexpr const char* CHAINS_LOCKED = "ChainsLocked";
    static constexpr const char* CHAINS_UNLOCKED = "ChainsUnlocked";
    static constexpr const char* CHAINS_BREAKING = "ChainsBreakingBoss";
    static constexpr double kWinFxSeconds = 3.0;

    engine::Ref<engine::GameObject> _fxWin;
    engine::Ref<engine::anim::Animator> _unlockAnim;

    void playAnimWin() override;
    engine::Task stopAnimWin();
    void setLockedAnim();
    void setUnLockedAnim();
    void playUnlockAnim();

  private:
    engine::TaskHandle _stopWin;
};

}  // namespace qm
