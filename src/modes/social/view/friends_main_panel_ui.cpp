/*
 * Turns clicks, notifications and the Escape key into calls on the friend boxes and the two
 * sub-panels. init gives each box a callback that leads back to onClickFriend, which remembers the
 * selected entry and decides what opens or closes. updateFriends hands a list change on to the
 * boxes, or leaves a flag for onEnable when the panel is inactive. setState spreads the edit mode
 * over the boxes and keeps a copy, which onClickFriend reads so that a click in delete mode opens
 * nothing. Boxes, sub-panels, remove button and user card are checked before use, so the panel
 * also works without them.
 */
#include "modes/social/view/friends_main_panel_ui.h"

#include "core/services/notification_listener_behaviour.h"
#include "core/services/notification_manager.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "modes/social/view/friend_challenge_panel_ui.h"
#include "modes/social/view/friends_add_panel_ui.h"
#include "modes/social/view/friends_panel_box_ui.h"
#include "modes/social/view/friends_user_ui.h"
#include "modes/social/view/profiles_manager.h"
#include "ui/helpers/material_to_images.h"

namespace qm {

void FriendsMainPanelUI::awake() {
    // The panel is built shown: its first activation is its creation.
    _isShowing = gameObject().activeSelf();
}

void FriendsMainPanelUI::init() {
    // onEnable calls this at every showing. Without the guard the observers would be added again
    // each time.
    if (initialised_)
        return;
    initialised_ = true;
    // The boxes keep the callback, so it holds a Ref and does nothing once the panel is gone.
    engine::Ref<FriendsMainPanelUI> self(this);
    for (const auto& box : _friendsBoxes)
        if (box)
            box->init([self](FriendUI* entry) {
                if (FriendsMainPanelUI* panel = self.get())
                    panel->onClickFriend(entry);
            });
    // The entries keep the template's look (mode None) until the first toggle.
    _state = State::Normal;
    if (_addFriendsPanel)
        _addFriendsPanel->show(false, false);
    if (_challengeFriendPanel)
        _challengeFriendPanel->show(false, false);
    NotificationListenerBehaviour::addTo(*this)
        .addObserver(NotificationManager::FRIEND_STATE_UPDATED,
                     NotificationCallback::bind<&FriendsMainPanelUI::updateFriends>(this))
        .addObserver(NotificationManager::HIDE_FRIENDS_PANEL,
                     NotificationCallback::bind<&FriendsMainPanelUI::onClickHide>(this));
    if (_friendUser)
        _friendUser->init(ProfilesManager::getProfileUser());
}

void FriendsMainPanelUI::onEnable() {
    // init must come first, as it fills the boxes and registers the observers. Both sub-panels are
    // then closed without animation, so the overlay never comes back with the part that was open
    // last.
    init();
    if (_toUpdateFriends)
        updateFriends();
    if (_challengeFriendPanel)
        _challengeFriendPanel->show(false, false);
    if (_addFriendsPanel)
        _addFriendsPanel->show(false, false);
}

void FriendsMainPanelUI::update() {
    // A popup above the panel has the first claim on Escape, so the key is ignored here while one
    // is open.
    if (!engine::Input::getKeyUp(engine::KeyCode::Escape) || popupOpenAbove())
        return;
    if (_addFriendsPanel && _addFriendsPanel->isShowing())
        _addFriendsPanel->show(false, true);
    else if (_challengeFriendPanel && _challengeFriendPanel->isShowing())
        _challengeFriendPanel->show(false, true);
    else if (!(_friendSelected && _friendSelected->checkOnEscapeKey()))
        onClickHide();
}

void FriendsMainPanelUI::updateFriends() {
    // However many changes arrive while inactive, they leave one flag and so cost one refresh.
    if (!gameObject().activeInHierarchy()) {
        _toUpdateFriends = true;
        return;
    }
    for (const auto& box : _friendsBoxes)
        if (box)
            box->updateFriends();
    _toUpdateFriends = false;
    if (_challengeFriendPanel)
        _challengeFriendPanel->updateFriend();
}

void FriendsMainPanelUI::onClickFriend(FriendUI* entry) {
    if (_state == State::Delete || !entry)
        return;
    // The previous entry is released before the new one is selected. Clicking the same entry again
    // does not release it first.
    if (FriendUI* previous = _friendSelected.get(); previous && previous != entry)
        previous->unSelected();
    _friendSelected = entry;
    // A true result means the entry has opened its own request panel, and the shared sub-panels
    // make way for it.
    const bool request = entry->selected();
    if (entry->getType() == FriendData::Type::FRIEND && _state == State::Normal)
        showChallengePanel(entry);
    if (request)
        hidePanels();
}

void FriendsMainPanelUI::showChallengePanel(FriendUI* entry) {
    if (_addFriendsPanel)
        _addFriendsPanel->show(false, true);
    // An entry without a friend still closes the add panel, but opens nothing in its place.
    if (_challengeFriendPanel && entry && entry->getFriend()) {
        _challengeFriendPanel->show(true, true);
        _challengeFriendPanel->setFriend(entry->getFriend());
    }
}

void FriendsMainPanelUI::hidePanels() {
    if (_addFriendsPanel)
        _addFriendsPanel->show(false, true);
    if (_challengeFriendPanel)
        _challengeFriendPanel->show(false, true);
}

void FriendsMainPanelUI::setState(State state) {
    for (const auto& box : _friendsBoxes)
        if (box)
            box->setStateFriends(state);
    _state = state;
}

void FriendsMainPanelUI::onClickDeleteMode() {
    // None and Normal both lead to Delete, and Delete leads back to Normal, so None is not reached
    // again.
    const bool deleting = _state != State::Delete;
    setState(deleting ? State::Delete : State::Normal);
    if (_buttonRemove)
        _buttonRemove->enableMaterial(deleting);
}

void FriendsMainPanelUI::onClickShowAddFriendsPanel() {
    if (_addFriendsPanel)
        _addFriendsPanel->show(true, true);
    if (_challengeFriendPanel)
        _challengeFriendPanel->show(false, true);
    if (FriendUI* selected = _friendSelected.get())
        selected->unSelected();
}

void FriendsMainPanelUI::onClickHide() {
    show(false, true);
}

void FriendsMainPanelUI::show(bool show, bool anim) {
    // Read before the base class changes it: only a real change from shown to hidden is posted,
    // and a second hide posts nothing.
    const bool wasShowing = _isShowing;
    FriendsPanelUI::show(show, anim);
    if (wasShowing && !show)
        NotificationManager::Instance()->postNotification(NotificationManager::FRIEND_HIDE_PANEL);
}

}  // namespace qm
