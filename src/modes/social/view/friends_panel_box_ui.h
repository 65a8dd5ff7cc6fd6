#pragma once
// One collapsible list of the friends panel: friends of one online state (ONLINE also lists
// PLAYING) or the requests of one kind, sorted by name (equal names keep their list order).
// A refresh lists the friends anew, the entry of a friend still listed showing it again with
// its new data (name, avatar, state text, edit mode), in the new order. A box without entries
// cannot expand and collapses when its last entry goes; expanding and collapsing shows or hides
// the entries one by one, SHOW_STEP_SECONDS apart, and turns the arrow to 0° (expanded) or 90°
// (collapsed). In delete mode a click on an entry asks before removing it; the entry goes at
// once, whatever the server answers.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/content/friend_data.h"
#include "engine/component.h"
#include "engine/object.h"
#include "engine/task.h"
#include "modes/social/view/friend_ui.h"

namespace qm {

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class FriendsPanelBoxUI : public engine::Component {
  public:
    static constexpr double SHOW_STEP_SECONDS = 0.01;
    static constexpr float ARROW_COLLAPSED_DEGREES = 90.f;
    static constexpr float ARROW_EXPANDED_DEGREES = 0.f;
    static constexpr const char* kEntryTemplate = "Friends Entry";

    FriendData::OnlineStatus _state = FriendData::OnlineStatus::ONLINE;
    std::string _friendTemplate = kEntryTemplate;
    engine::Ref<engine::GameObject> _contentFriends;
    engine::Ref<engine::Text> _countText;
    FriendData::Type _typeRequest = FriendData::Type::FRIEND;
    engine::Ref<engine::GameObject> _expandButton;
    bool _expanded = false;
    std::vector<engine::Ref<FriendUI>> friends;
    FriendsPanelState _stateEditMode = FriendsPanelState::None;
    FriendUI::Callback _onClickFriend;
    engine::TaskHandle _routineShowFriends;
    engine::Ref<engine::GameObject> _separator;

    void init(FriendUI::Callback aOnClickFriend);
    virtual std::vector<std::shared_ptr<FriendData>> getListFriends() const;
    void updateFriends();
    FriendUI* addFriend(const std::shared_ptr<FriendData>& friendData);
    void removeAllFriends();
    void updateCountFriends();
    bool checkCollapse();
    void setExpanded(bool expanded);
    void onClickExpandButton();
    void onClickFriend(FriendUI* entry);
    void onClickDeletFriend(FriendUI* entry);
    void confirmedDeleteFriend(FriendUI* entry);
    void onRemove(FriendUI* entry);
    void setStateFriends(FriendsPanelState state);
    void onSuccessRemovingFriend();

  private:
    void initEntry(FriendUI& entry, const std::shared_ptr<FriendData>& friendData);
    engine::Task showFriends(bool expanding);
};

// The kind the request boxes' templates use; it behaves as its base.
class FriendsRequestPanelBoxUI : public FriendsPanelBoxUI {};

}  // namespace qm
