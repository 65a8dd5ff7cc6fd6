#pragma once
// The friends overlay over the menus: the user's card, the friend boxes, the add-friend panel
// and a friend's challenge panel (never both), and the delete mode. It follows every change of
// the lists ("FRIEND_STATE_UPDATED"); a change while it is hidden is applied once when it shows
// again. Escape closes the innermost open part: the add panel, else the challenge panel, else
// the selected request's panel, else the whole overlay. Hiding itself it posts
// "FRIEND_HIDE_PANEL", so the header's record of the panel stays true.
#include <vector>

#include "engine/object.h"
#include "modes/social/view/friend_ui.h"
#include "modes/social/view/friends_panel_ui.h"

namespace qm {

class FriendChallengePanelUI;
class FriendsAddPanelUI;
class FriendsPanelBoxUI;
class FriendsUserUI;
class SetImageMaterial;

class FriendsMainPanelUI : public FriendsPanelUI {
  public:
    using State = FriendsPanelState;

    std::vector<engine::Ref<FriendsPanelBoxUI>> _friendsBoxes;
    engine::Ref<FriendsAddPanelUI> _addFriendsPanel;
    engine::Ref<FriendChallengePanelUI> _challengeFriendPanel;
    engine::Ref<SetImageMaterial> _buttonRemove;
    engine::Ref<FriendsUserUI> _friendUser;
    engine::Ref<FriendUI> _friendSelected;
    bool _toUpdateFriends = false;
    State _state = State::None;

    void init();
    void updateFriends();
    void onClickFriend(FriendUI* entry);
    void showChallengePanel(FriendUI* entry);
    void hidePanels();
    void setState(State state);
    void onClickDeleteMode();
    void onClickShowAddFriendsPanel();
    void onClickHide();
    void show(bool show, bool anim) override;

    void awake() override;
    void onEnable() override;
    void update() override;

  private:
    bool initialised_ = false;
};

}  // namespace qm
