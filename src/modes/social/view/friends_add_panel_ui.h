#pragma once
// The add-friend panel: a typed user id or e-mail address becomes a friend request, the user's
// own id is shown to give to others, and the players just met in challenges are one-tap
// invitations. The typed text is trimmed; a user id is a 32-bit signed decimal (sign allowed) of
// fewer than 10 characters; an address goes in lower case. An id already in the lists toasts
// "error_friends_code_106", unless it sent the user a request, which is then answered through a
// yes-or-no popup. While a typed request is on its way further submissions do nothing.
#include <functional>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/object.h"
#include "modes/social/view/friends_panel_ui.h"

namespace qm {

namespace engine {
class GameObject;
class InputField;
class Text;
}  // namespace engine
class FriendData;
class PlayerAvatarUI;

class FriendToAddUI : public engine::Component {
  public:
    using OnClicked = std::function<void(FriendToAddUI*)>;

    engine::Ref<engine::Text> _name;
    engine::Ref<PlayerAvatarUI> _avatar;
    OnClicked _onClicked;
    std::shared_ptr<FriendData> _friend;

    void init(std::shared_ptr<FriendData> friendData, OnClicked onClicked);
    void onClick();
    const std::shared_ptr<FriendData>& getFriend() const { return _friend; }
};

class FriendsAddPanelUI : public FriendsPanelUI {
  public:
    static constexpr const char* kJustPlayedTemplate = "Friends Just Played";
    static constexpr const char* kGeneralError = "error_friends_code_invite_geneal";
    static constexpr const char* kAlreadyListed = "error_friends_code_106";
    // A user id has fewer characters than this.
    static constexpr std::size_t kUserIdMaxLength = 10;

    engine::Ref<engine::InputField> _input;
    std::string _friendTemplate = kJustPlayedTemplate;
    engine::Ref<engine::GameObject> _contentAddFriend;
    std::vector<engine::Ref<FriendToAddUI>> _friendsToAdd;
    bool _waitingResponseRequest = false;
    engine::Ref<engine::Text> _subTitleText;
    engine::Ref<engine::InputField> userId;

    void addJustPlayedFriends();
    void removeJustPlayedFriends();
    void addJustPlayedFriend(const std::shared_ptr<FriendData>& friendData);
    void onClickSendRequestJustPlayed(FriendToAddUI* entry);
    void onClickClose();
    void onClickButtonSubmit();
    void onClickSubmit();
    static bool IsValid(std::string_view emailaddress);
    // The id a typed text names; none when it is no user id.
    static std::optional<std::int32_t> parseUserId(std::string_view text);
    static void confirmInvitation(const std::shared_ptr<FriendData>& friendData);
    static void deleteInvitation(const std::shared_ptr<FriendData>& friendData);
    void onSucessSentInvitation();
    bool onErrorSentInvitation(const std::string& error, int code);
    static void showSentFriendRequest();
    void init() {}

    void start() override;
    void onEnable() override;
    void update() override;

  private:
    bool prepared_ = false;
};

}  // namespace qm
