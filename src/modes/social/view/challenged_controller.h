#pragma once
// The two challenge popups, one controller: CHALLENGE, the sender's while the invitation waits,
// and CHALLENGED, the receiver's. Both show the two players' avatars and a text, play
// "friends_challenge" after START_SOUND_DELAY and loop "friends_challenge_loop" from
// LOOP_SOUND_DELAY (faded in over LOOP_FADE_IN), which stops with a LOOP_FADE_OUT fade whenever
// the popup is destroyed. Accept, cancel and Escape close the popup first; the challenge is
// accepted or declined (PLAYER_CANCELED) once it has closed.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "modes/modes_hooks.h"

namespace qm {

namespace engine {
class Text;
}  // namespace engine
class PlayerAvatarUI;

class ChallengedController : public engine::Component, public ChallengeDialog {
  public:
    static constexpr const char* kStartSound = "friends_challenge";
    static constexpr const char* kLoopSound = "friends_challenge_loop";
    static constexpr double START_SOUND_DELAY = 0.2;
    static constexpr double LOOP_SOUND_DELAY = 0.7;
    static constexpr float LOOP_FADE_IN = 0.8f;
    static constexpr float LOOP_FADE_OUT = 0.3f;

    engine::Ref<engine::Text> _textBody;
    engine::Ref<PlayerAvatarUI> _avatarPlayer;
    engine::Ref<PlayerAvatarUI> _avatarOpponent;

    void InitChallenge(const FriendData& invited) override;
    void InitChallenged() override;
    void onClickAccept();
    void onClickCancel();
    void onKeyEscape() { onClickCancel(); }
    void onExit(std::function<void()> action);

    void onDestroy() override;

  private:
    void startSounds();
    engine::Task playStart();
    engine::Task playLoop();
};

}  // namespace qm
