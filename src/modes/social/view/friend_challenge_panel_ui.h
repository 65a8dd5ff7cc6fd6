#pragma once
// A friend's panel inside the friends overlay: name and avatar, the challenge button (grey, and
// sounding locked, while the friend is not ONLINE; still pressable, so a PLAYING friend's press
// toasts "friend_is_on_battle_no_invite"), and the friend's profile. On every refresh of the
// lists it takes the friend's entry again, and hides at once when the friend left them.
#include <memory>

#include "engine/object.h"
#include "modes/social/view/friends_panel_ui.h"

namespace qm {

namespace engine {
class Button;
class SpriteEffect;
class Text;
}  // namespace engine
class ButtonAudio;
class FriendData;
class PlayerAvatarUI;

class FriendChallengePanelUI : public FriendsPanelUI {
  public:
    engine::Ref<engine::Text> _nameText;
    engine::Ref<PlayerAvatarUI> _avatar;
    engine::Ref<engine::Button> _challengeButton;
    engine::Ref<engine::SpriteEffect> _greyScale;
    engine::Ref<ButtonAudio> _buttonSound;
    std::shared_ptr<FriendData> _friend;

    void setFriend(std::shared_ptr<FriendData> friendData);
    bool canPlayFriend() const;
    void checkEnableChallenge();
    void onClickChallenge();
    void onClickClose();
    void onClickProfile();
    void updateFriend();
};

}  // namespace qm
