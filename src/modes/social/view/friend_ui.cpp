/*
 * Fills a friend entry from its FriendData and runs the panel that a received request opens. The
 * first selection of such an entry makes the panel, and each selection places it again and binds
 * it to the entry's current data. The panel sends the answer through SocialFriendsManager, then
 * calls back into the entry, which passes itself to `_onRemove`. Since the panel is moved out of
 * the entry's hierarchy, the entry has to hide and destroy it by itself.
 */
#include "modes/social/view/friend_ui.h"

#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "modes/social/social_friends_manager.h"
#include "modes/social/view/friends_main_panel_ui.h"
#include "modes/social/view/player_avatar_ui.h"

namespace qm {

void InviteFriendRequestUI::init(std::shared_ptr<FriendData> friendData,
                                 std::function<void()> onAccept, std::function<void()> onCancel) {
    _friend = std::move(friendData);
    _onAccept = std::move(onAccept);
    _onCancel = std::move(onCancel);
    if (!_friend)
        return;
    setServerName(_nameText.get(), _friend->username);
    if (_avatar)
        _avatar->setFriend(*_friend);
}

void InviteFriendRequestUI::onClickAccept() {
    // The callback destroys the entry that owns this panel: keep what it needs first.
    auto onAccept = _onAccept;
    if (_friend)
        SocialFriendsManager::sendAcceptInvitation(_friend);
    if (onAccept)
        onAccept();
}

void InviteFriendRequestUI::onClickCancel() {
    // Copied as in onClickAccept: the callback can lead to the destruction of this panel, and with
    // it the member function object that would still be running.
    auto onCancel = _onCancel;
    if (_friend)
        SocialFriendsManager::sendDeclineInvitation(_friend);
    if (onCancel)
        onCancel();
}

void InviteFriendRequestUI::show(bool show, bool) {
    gameObject().setActive(show);
    _isShowing = show;
}

void FriendUI::init(std::shared_ptr<FriendData> friendData, Callback onClick, Callback onRemove,
                    FriendsPanelState statePanel) {
    _friend = std::move(friendData);
    _onClick = std::move(onClick);
    _onRemove = std::move(onRemove);
    // Comes before the early return, so an entry without a state text still gets its name, avatar
    // and frame.
    updateData(statePanel);
    if (!_stateText || !_friend)
        return;
    const bool shown = _friend->showFriendState();
    _stateText->gameObject().setActive(shown);
    if (shown)
        _stateText->setText(
            TextManager::getText("friend_state_" + std::string(enumName(_friend->getStatus()))));
}

void FriendUI::updateData(FriendsPanelState statePanel) {
    if (_friend) {
        // `_nameFriend` holds the last name shown, so a refresh with an unchanged username skips
        // the text; the avatar is set again each time because its status may have changed.
        if (_friend->username != _nameFriend) {
            setServerName(_friendName.get(), _friend->username);
            _nameFriend = _friend->username;
        }
        if (_avatar)
            _avatar->setFriend(*_friend);
    }
    setState(statePanel);
}

// `_state` starts as None, so the first Normal or Delete gets past the equality check. Both
// objects are hidden before one is shown, which keeps the frame and the cross from being visible
// together.
void FriendUI::setState(FriendsPanelState state) {
    if (state == _state)
        return;
    _state = state;
    if (_frame)
        _frame->setActive(false);
    if (_cross)
        _cross->setActive(false);
    engine::GameObject* shown = state == FriendsPanelState::Delete ? _cross.get() : _frame.get();
    if (shown)
        shown->setActive(true);
}

// An entry without data counts as FRIEND, so selected() refuses it and hands the request panel
// only a `_friend` that is set.
FriendData::Type FriendUI::getType() const {
    return _friend ? _friend->getType() : FriendData::Type::FRIEND;
}

bool FriendUI::selected() {
    if (getType() != FriendData::Type::RECEIVED)
        return false;
    if (!_friendsRequest)
        if (engine::GameObject* made = engine::Engine::current().instantiate(_requestTemplate, &gameObject())) {
            // Placed beside the entry, then lifted out of the list, keeping its place on screen.
            _requestOffset = made->transform().position() - transform().position();
            if (auto* overlay = gameObject().getComponentInParent<FriendsMainPanelUI>())
                made->setParent(&overlay->gameObject(), true);
            _friendsRequest = made->getComponent<InviteFriendRequestUI>();
        }
    // With the entry at (100, 40) and the panel made at (300, 40), the offset is (200, 0); once
    // the entry has scrolled to (100, 90), the panel goes to (300, 90).
    if (InviteFriendRequestUI* panel = _friendsRequest.get()) {
        // The entry may have moved since (boxes opened or shut, the list scrolled).
        panel->transform().setPosition(transform().position() + _requestOffset);
        panel->show(true, false);
        // The panel keeps these callbacks, so they reach the entry through a Ref and do nothing
        // once it is gone.
        engine::Ref<FriendUI> self(this);
        panel->init(
            _friend, [self] { if (FriendUI* e = self.get()) e->onAcceptInvitation(); },
            [self] { if (FriendUI* e = self.get()) e->onCancelInvitation(); });
    }
    // Tells that the entry is a received request, even when no panel could be made; the next
    // selection then tries again.
    return true;
}

void FriendUI::unSelected() {
    if (getType() == FriendData::Type::RECEIVED && _friendsRequest)
        _friendsRequest->show(false, false);
}

// True means this call closed an open request panel; otherwise nothing changes.
bool FriendUI::checkOnEscapeKey() {
    if (_friendsRequest && _friendsRequest->isShowing()) {
        _friendsRequest->show(false, false);
        return true;
    }
    return false;
}

// The panel has already sent the answer, so accepting and declining both leave only the removal to
// do.
void FriendUI::onAcceptInvitation() {
    if (_onRemove)
        _onRemove(this);
}

void FriendUI::onCancelInvitation() {
    if (_onRemove)
        _onRemove(this);
}

void FriendUI::onClick() {
    if (_onClick)
        _onClick(this);
}

void FriendUI::onEnable() {
    if (_friendsRequest)
        _friendsRequest->show(false, false);
}

// Deactivating the entry does not reach a panel that is no longer its child, hence the explicit
// hide.
void FriendUI::onDisable() {
    if (_friendsRequest)
        _friendsRequest->show(false, false);
}

// The panel may already be destroyed, for instance together with the friends panel that holds it,
// so that is checked first.
void FriendUI::onDestroy() {
    if (InviteFriendRequestUI* panel = _friendsRequest.get())
        if (!panel->gameObject().isDestroyed())
            engine::Object::destroy(&panel->gameObject());
}

}  // namespace qm
