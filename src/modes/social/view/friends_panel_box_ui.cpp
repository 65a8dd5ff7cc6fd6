/*
 * Keeps the entries of one box in step with the session's friend lists, and shows or hides them as
 * the box opens and closes. updateFriends builds the list: getListFriends selects and sorts the
 * records, entryKey matches them to the entries of the last build, and addFriend makes what is
 * lacking. A removal starts from a click in delete mode, passes through a popup, sends the message
 * for the record's kind and ends in onRemove. Both ways finish with updateCountFriends and
 * checkCollapse, so the number and the open state follow the friends vector. Callbacks kept for
 * later hold Refs, since box and entry may be gone by then.
 */
#include "modes/social/view/friends_panel_box_ui.h"

#include <algorithm>
#include <map>

#include "core/text/text_manager.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "modes/social/social_friends_manager.h"
#include "shell/factory_popups.h"

namespace qm {

void FriendsPanelBoxUI::init(FriendUI::Callback aOnClickFriend) {
    _onClickFriend = std::move(aOnClickFriend);
    // A box that is already collapsed gets nothing from setExpanded(false), which returns at once,
    // so the separator is hidden here by hand.
    if (_separator)
        _separator->setActive(false);
    updateFriends();
    setExpanded(false);
}

std::vector<std::shared_ptr<FriendData>> FriendsPanelBoxUI::getListFriends() const {
    std::vector<std::shared_ptr<FriendData>> list =
        _typeRequest == FriendData::Type::FRIEND
            ? SocialFriendsManager::getFriendsOnState(_state)
            : SocialFriendsManager::getFriends(_typeRequest);
    // Null records go before the sort, because the comparison reads through both pointers. Names
    // compare by character code, so "Zed" comes before "abel".
    std::erase(list, nullptr);
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) {
        return a->username < b->username;
    });
    return list;
}

namespace {

// Which friend an entry shows, across rebuilds of the lists: the list kind and the user, or the
// name for a request without a user id.
std::string entryKey(const FriendData& friendData) {
    // A user with an id is matched by kind and id alone, so a new name keeps the entry. The same
    // user as a request and as a friend gives two different keys.
    return std::to_string(static_cast<int>(friendData.getType())) + "\n" + friendData.userId +
           "\n" + (friendData.userId.empty() ? friendData.username : std::string());
}

}  // namespace

void FriendsPanelBoxUI::updateFriends() {
    // Hidden entries of a collapsed box are made under an inactive container, so that they
    // are never woken: a woken entry that never starts is dearer to destroy.
    engine::GameObject* container = _contentFriends.get();
    // The container is switched back on below only if it was switched off here; one that was
    // already inactive stays so.
    const bool holdContainer = !_expanded && container && container->activeSelf();
    if (holdContainer)
        container->setActive(false);
    // An entry of the last build shows its friend again, with the new data: making and
    // destroying hundreds of entries on every change of one status is what a refresh cost.
    std::multimap<std::string, engine::Ref<FriendUI>> previous;
    // A multimap, because two records can share a key, such as two requests without ids under one
    // name. Each match uses up one entry, so both get their own.
    for (const auto& entry : friends)
        if (FriendUI* e = entry.get(); e && e->getFriend())
            previous.emplace(entryKey(*e->getFriend()), entry);
    std::vector<engine::Ref<FriendUI>> built;
    for (const auto& friendData : getListFriends()) {
        FriendUI* entry = nullptr;
        if (const auto it = previous.find(entryKey(*friendData)); it != previous.end()) {
            entry = it->second.get();
            // The match is taken out even if its entry is gone. What is left in previous at the
            // end is what no record claimed.
            previous.erase(it);
            if (entry)
                initEntry(*entry, friendData);
        }
        if (!entry)
            entry = addFriend(friendData);
        // A friend whose entry cannot be made is skipped, so the count shows entries and not
        // records.
        if (!entry)
            continue;
        // The entry takes the box's state directly. A refresh in the middle of a step-by-step
        // opening therefore shows all entries at once.
        entry->gameObject().setActive(_expanded);
        // The size of built before the push is the entry's place: 0 for the first, 1 for the
        // second. Unclaimed entries slide behind these and are destroyed below.
        entry->gameObject().setSiblingIndex(static_cast<int>(built.size()));
        built.emplace_back(entry);
    }
    if (holdContainer)
        container->setActive(true);
    for (const auto& [key, entry] : previous)
        if (FriendUI* e = entry.get())
            engine::Engine::current().destroy(&e->gameObject());
    // The new list must be in place before the next two calls, which both read friends.
    friends = std::move(built);
    updateCountFriends();
    checkCollapse();
}

void FriendsPanelBoxUI::initEntry(FriendUI& entry, const std::shared_ptr<FriendData>& friendData) {
    engine::Ref<FriendsPanelBoxUI> self(this);
    // The current edit mode goes along, so an entry made or reused during delete mode shows that
    // mode too.
    entry.init(
        friendData,
        [self](FriendUI* e) { if (FriendsPanelBoxUI* box = self.get()) box->onClickFriend(e); },
        [self](FriendUI* e) { if (FriendsPanelBoxUI* box = self.get()) box->onRemove(e); },
        _stateEditMode);
}

FriendUI* FriendsPanelBoxUI::addFriend(const std::shared_ptr<FriendData>& friendData) {
    engine::GameObject* object =
        engine::Engine::current().instantiate(_friendTemplate, _contentFriends.get());
    FriendUI* entry = object ? object->getComponent<FriendUI>() : nullptr;
    if (!entry)
        return nullptr;
    // Named after the friend, so that a path reaches one entry among many of a box; an entry
    // stays with its friend across refreshes.
    object->setName(std::string(kEntryTemplate) + " " + friendData->userId);
    initEntry(*entry, friendData);
    // Inside a container that updateFriends has switched off, this wakes nothing; the caller then
    // sets the entry to the box's state.
    object->setActive(true);
    return entry;
}

void FriendsPanelBoxUI::removeAllFriends() {
    for (const auto& entry : friends)
        if (FriendUI* e = entry.get())
            engine::Engine::current().destroy(&e->gameObject());
    friends.clear();
}

void FriendsPanelBoxUI::updateCountFriends() {
    if (_countText)
        _countText->setText(std::to_string(friends.size()));
}

// Returns true when the box is empty, after making sure that it is collapsed. onClickExpandButton
// relies on this to refuse an empty box.
bool FriendsPanelBoxUI::checkCollapse() {
    if (!friends.empty())
        return false;
    setExpanded(false);
    return true;
}

void FriendsPanelBoxUI::setExpanded(bool expanded) {
    if (_expanded == expanded || (expanded && friends.empty()))
        return;
    if (_separator)
        _separator->setActive(expanded);
    _expanded = expanded;
    if (_expandButton)
        _expandButton->transform().setLocalRotationZ(expanded ? ARROW_EXPANDED_DEGREES
                                                              : ARROW_COLLAPSED_DEGREES);
    // The container stays active for collapsing too, since the entries are hidden one at a time
    // inside it.
    if (_contentFriends)
        _contentFriends->setActive(true);
    // A quick second click would otherwise leave two tasks switching the same entries on and off.
    _routineShowFriends.stop();
    _routineShowFriends = startTask(showFriends(expanded));
}

engine::Task FriendsPanelBoxUI::showFriends(bool expanding) {
    // A copy: a refresh during the task replaces the list.
    const auto entries = friends;
    for (const auto& entry : entries) {
        FriendUI* e = entry.get();
        // An entry can be destroyed during the wait between two steps, so each one is checked
        // again when its turn comes.
        if (!e || e->gameObject().isDestroyed())
            continue;
        e->gameObject().setActive(expanding);
        co_await engine::seconds(SHOW_STEP_SECONDS);
    }
}

void FriendsPanelBoxUI::onClickExpandButton() {
    if (!checkCollapse())
        setExpanded(!_expanded);
}

void FriendsPanelBoxUI::onClickFriend(FriendUI* entry) {
    if (!entry)
        return;
    // The owner's callback runs first and may destroy the entry; the Ref tells whether it still
    // exists before the popup is asked for.
    engine::Ref<FriendUI> alive(entry);
    if (_onClickFriend)
        _onClickFriend(entry);
    if (_stateEditMode == FriendsPanelState::Delete && alive)
        onClickDeletFriend(entry);
}

void FriendsPanelBoxUI::onClickDeletFriend(FriendUI* entry) {
    if (!entry || !entry->getFriend())
        return;
    engine::Ref<FriendsPanelBoxUI> self(this);
    engine::Ref<FriendUI> target(entry);
    FactoryPopups::CreateYesOrNoPopup(
        TextManager::getText("friends_popup_remove_title"),
        TextManager::getText("friends_popup_remove_body", FormatArgs{entry->getFriend()->username}),
        [self, target] {
            if (FriendsPanelBoxUI* box = self.get())
                box->confirmedDeleteFriend(target.get());
        },
        [] {}, TextManager::getText("button_confirm"), TextManager::getText("button_cancel"));
}

void FriendsPanelBoxUI::confirmedDeleteFriend(FriendUI* entry) {
    if (!entry || !entry->getFriend())
        return;
    // Holds its own share of the record, which stays valid even if the lists drop it during the
    // send.
    const auto friendData = entry->getFriend();
    switch (friendData->getType()) {
        case FriendData::Type::FRIEND:
            SocialFriendsManager::sendSRemoveFriend(friendData);
            break;
        case FriendData::Type::RECEIVED:
            SocialFriendsManager::sendDeclineInvitation(friendData);
            break;
        case FriendData::Type::SENT:
            SocialFriendsManager::sendDeleteFriendRequest(friendData);
            break;
        case FriendData::Type::RECENT_PLAYED:
            // A recent opponent is in no list on the server's side of this switch, so no message
            // is sent and only the entry goes.
            break;
    }
    onRemove(entry);
}

void FriendsPanelBoxUI::onRemove(FriendUI* entry) {
    const auto it = std::find(friends.begin(), friends.end(), entry);
    // An entry that a refresh has already taken out is not in the list, and is neither counted
    // down nor destroyed a second time.
    if (it == friends.end())
        return;
    friends.erase(it);
    engine::Engine::current().destroy(&entry->gameObject());
    updateCountFriends();
    checkCollapse();
}

void FriendsPanelBoxUI::setStateFriends(FriendsPanelState state) {
    for (const auto& entry : friends)
        if (FriendUI* e = entry.get())
            e->setState(state);
    // Kept for entries made later, which get it through initEntry.
    _stateEditMode = state;
}

void FriendsPanelBoxUI::onSuccessRemovingFriend() {
    SocialFriendsManager::showSuccess();
}

}  // namespace qm
