#pragma once
// One entry of a friend list box: name, avatar (badge and status dot), the state text of a
// friend ("friend_state_" + status, only while the status is not NONE), and the normal frame or
// the delete cross of the panel's edit mode. A received request opens its request panel
// (InviteFriendRequestUI) when selected; accepting or declining there removes the entry from its
// box through `_onRemove`.
#include <functional>
#include <memory>
#include <string>

#include "core/content/friend_data.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "modes/social/view/friends_panel_ui.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class PlayerAvatarUI;

// The edit mode of the friends panel and of its entries.
enum class FriendsPanelState { None = 0, Normal = 1, Delete = 2 };

class InviteFriendRequestUI : public FriendsPanelUI {
  public:
    engine::Ref<engine::Text> _nameText;
    engine::Ref<PlayerAvatarUI> _avatar;
    std::function<void()> _onAccept;
    std::function<void()> _onCancel;
    std::shared_ptr<FriendData> _friend;

    void init(std::shared_ptr<FriendData> friendData, std::function<void()> onAccept,
              std::function<void()> onCancel);
    void onClickAccept();
    void onClickCancel();
    // At once, without fade.
    void show(bool show, bool anim) override;
};

class FriendUI : public engine::Component {
  public:
    using Callback = std::function<void(FriendUI*)>;
    static constexpr const char* kRequestTemplate = "Friends Request Panel";

    engine::Ref<engine::Text> _friendName;
    engine::Ref<PlayerAvatarUI> _avatar;
    engine::Ref<engine::GameObject> _cross;
    engine::Ref<engine::GameObject> _frame;
    // Made on the first selection of a received request: most entries never need one. It sits
    // beside the list, on the friends panel, where the list's viewport does not clip it; it hides
    // and goes with its entry.
    engine::Ref<InviteFriendRequestUI> _friendsRequest;
    std::string _requestTemplate = kRequestTemplate;
    // Where the request panel sits from the entry, as its template places it.
    engine::Vector3 _requestOffset;
    FriendsPanelState _state = FriendsPanelState::None;
    engine::Ref<engine::Text> _stateText;
    std::shared_ptr<FriendData> _friend;
    Callback _onClick;
    Callback _onRemove;
    std::string _nameFriend;

    void init(std::shared_ptr<FriendData> friendData, Callback onClick, Callback onRemove,
              FriendsPanelState statePanel);
    void updateData(FriendsPanelState statePanel);
    void setState(FriendsPanelState state);
    FriendData::Type getType() const;
    const std::shared_ptr<FriendData>& getFriend() const { return _friend; }
    // True (and the request panel shown) for a received request only.
    bool selected();
    void unSelected();
    bool checkOnEscapeKey();
    void onAcceptInvitation();
    void onCancelInvitation();
    void onClick();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;
};

}  // namespace qm
