/*
 * Turns a typed text or a tap on a recent opponent into a friend request. Typed text goes from
 * onClickButtonSubmit to onClickSubmit, which trims it, tries it as an address and then as a user
 * id, and looks an id up in the friend lists before sending. A tap skips those checks and sends
 * the stored userId. Both ways share the success and error handlers, which clear
 * `_waitingResponseRequest` and the field. An answer can arrive after the panel is gone, so the
 * callbacks hold a Ref and check it.
 */
#include "modes/social/view/friends_add_panel_ui.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "core/content/friend_data.h"
#include "core/services/format.h"
#include "core/services/logger.h"
#include "core/text/text_manager.h"
#include "core/user/user.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"
#include "modes/social/social_friends_manager.h"
#include "modes/social/view/player_avatar_ui.h"
#include "shell/factory_popups.h"
#include "shell/toast_text.h"

namespace qm {

namespace {

// The result is a view into the caller's text and lives no longer than that text. The cast is
// needed because std::isspace is undefined for negative values, which bytes outside ASCII can have
// where char is signed.
std::string_view trimmed(std::string_view text) {
    const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Characters allowed before the "@". The dot is left out because dotAtoms handles it as the
// separator.
bool atext(char c) {
    static constexpr std::string_view kSpecials = "!#$%&'*+-/=?^_`{|}~";
    return std::isalnum(static_cast<unsigned char>(c)) || kSpecials.find(c) != std::string_view::npos;
}

// Dot-separated runs of allowed characters: no empty run, so no leading, trailing or double dot.
bool dotAtoms(std::string_view text, bool (*allowed)(char)) {
    if (text.empty())
        return false;
    // Length of the current run. "bob..x" meets its second dot with a run of 0 and fails there;
    // "bob." leaves the loop with 0 and fails at the return.
    std::size_t run = 0;
    for (char c : text) {
        if (c == '.') {
            if (run == 0)
                return false;
            run = 0;
        } else if (allowed(c)) {
            ++run;
        } else {
            return false;
        }
    }
    return run > 0;
}

// Accepts a hyphen anywhere; IsValid checks its place within each label afterwards.
bool domainChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '-';
}

void toast(const char* key) {
    ToastText::show(TextManager::getText(key));
}

}  // namespace

void FriendToAddUI::init(std::shared_ptr<FriendData> friendData, OnClicked onClicked) {
    _friend = std::move(friendData);
    _onClicked = std::move(onClicked);
    if (!_friend)
        return;
    if (_avatar)
        _avatar->setFriend(*_friend);
    setServerName(_name.get(), _friend->username);
}

void FriendToAddUI::onClick() {
    if (_onClicked)
        _onClicked(this);
}

// Runs from onEnable as well as by itself, so the texts are set whichever comes first; `prepared_`
// turns the later calls into no-ops.
void FriendsAddPanelUI::start() {
    if (prepared_)
        return;
    prepared_ = true;
    if (_subTitleText)
        _subTitleText->setText(TextManager::getText("friend_add_subtitle"));
    if (userId)
        userId->setText(
            TextManager::getText("your_user_id", FormatArgs{std::to_string(User::getCurrentUserId())}));
}

// The opponents are rebuilt on each activation, so those met since the last one appear.
void FriendsAddPanelUI::onEnable() {
    start();
    addJustPlayedFriends();
}

// Without the popup check, the Return that answers a popup would also submit the text in the panel
// below it.
void FriendsAddPanelUI::update() {
    if (engine::Input::getKeyUp(engine::KeyCode::Return) && !popupOpenAbove())
        onClickButtonSubmit();
}

void FriendsAddPanelUI::addJustPlayedFriends() {
    // Clearing first keeps a repeated call from listing the same players twice.
    removeJustPlayedFriends();
    // A copy: an invitation changes the list.
    const auto recent = SocialFriendsManager::getFriends(FriendData::Type::RECENT_PLAYED);
    for (const auto& friendData : recent)
        if (friendData)
            addJustPlayedFriend(friendData);
}

void FriendsAddPanelUI::removeJustPlayedFriends() {
    for (const auto& entry : _friendsToAdd)
        if (FriendToAddUI* e = entry.get())
            engine::Engine::current().destroy(&e->gameObject());
    _friendsToAdd.clear();
}

void FriendsAddPanelUI::addJustPlayedFriend(const std::shared_ptr<FriendData>& friendData) {
    engine::GameObject* object =
        engine::Engine::current().instantiate(_friendTemplate, _contentAddFriend.get());
    FriendToAddUI* entry = object ? object->getComponent<FriendToAddUI>() : nullptr;
    if (!entry)
        return;
    engine::Ref<FriendsAddPanelUI> self(this);
    entry->init(friendData, [self](FriendToAddUI* e) {
        if (FriendsAddPanelUI* panel = self.get())
            panel->onClickSendRequestJustPlayed(e);
    });
    _friendsToAdd.emplace_back(entry);
    object->setActive(true);
}

void FriendsAddPanelUI::onClickSendRequestJustPlayed(FriendToAddUI* entry) {
    if (!entry || !entry->getFriend())
        return;
    // A copy of the pointer, since the data is still needed after the list and the entry have let
    // go of it. `entry` must not be used once it is destroyed below.
    const auto friendData = entry->getFriend();
    // The opponent leaves the list without waiting for the answer. `_waitingResponseRequest` is
    // neither read nor set here, so several players can be invited in a row.
    SocialFriendsManager::removeFriend(friendData->userId, FriendData::Type::RECENT_PLAYED);
    std::erase(_friendsToAdd, entry);
    engine::Engine::current().destroy(&entry->gameObject());
    engine::Ref<FriendsAddPanelUI> self(this);
    SocialFriendsManager::sendRequestFriend(
        friendData->userId, FriendsService::RequestIdType::userId,
        [self] { if (FriendsAddPanelUI* panel = self.get()) panel->onSucessSentInvitation(); },
        [self](const std::string& error, int code) {
            if (FriendsAddPanelUI* panel = self.get())
                return panel->onErrorSentInvitation(error, code);
            // With the panel gone there is no field to free, but the player still gets the toast
            // for the failed invitation.
            SocialFriendsManager::onError(error, code);
            SocialFriendsManager::showErrorToastText(code, kGeneralError);
            return false;
        });
}

void FriendsAddPanelUI::onClickClose() {
    show(false, true);
}

void FriendsAddPanelUI::onClickButtonSubmit() {
    if (!_input || _input->text().empty()) {
        toast(kGeneralError);
        return;
    }
    onClickSubmit();
}

// The whole text must be one number: for "12a" from_chars stops at the "a", short of the end, and
// the text is refused. The length limit includes the sign, so "+12345678" passes with nine
// characters and "+123456789" does not. The largest accepted value is thus 999999999, well within
// 32 bits.
std::optional<std::int32_t> FriendsAddPanelUI::parseUserId(std::string_view text) {
    if (text.empty() || text.size() >= kUserIdMaxLength)
        return std::nullopt;
    std::string_view digits = text;
    if (digits.front() == '+') {
        digits.remove_prefix(1);  // from_chars takes "-" but not "+"
        // After the plus sign is removed, "+-5" would read as a valid "-5", so a second sign is
        // refused here.
        if (digits.empty() || digits.front() == '-')
            return std::nullopt;
    }
    std::int32_t value = 0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

bool FriendsAddPanelUI::IsValid(std::string_view emailaddress) {
    const auto at = emailaddress.rfind('@');
    if (emailaddress.empty() || at == std::string_view::npos)
        return false;
    const std::string_view local = emailaddress.substr(0, at);
    const std::string_view domain = emailaddress.substr(at + 1);
    if (!dotAtoms(local, atext) || !dotAtoms(domain, domainChar))
        return false;
    // No domain label starts or ends with a hyphen.
    for (std::size_t start = 0; start <= domain.size();) {
        // When no dot is left, find returns npos and min turns it into the domain's size.
        // "mail.com" gives the labels at 0 to 4 and 5 to 8, then start becomes 9 and ends the
        // loop.
        const auto dot = std::min(domain.find('.', start), domain.size());
        const auto label = domain.substr(start, dot - start);
        // front() and back() need a label that is not empty, which dotAtoms has already ensured.
        if (label.front() == '-' || label.back() == '-')
            return false;
        start = dot + 1;
    }
    return true;
}

void FriendsAddPanelUI::onClickSubmit() {
    if (_waitingResponseRequest || !_input)
        return;
    const std::string_view candidate = trimmed(_input->text());
    if (candidate.empty())
        return;
    FriendsService::RequestIdType kind = FriendsService::RequestIdType::email;
    // The address test comes first and cannot claim a user id, since a plain number has no "@".
    if (!IsValid(candidate)) {
        const auto id = parseUserId(candidate);
        if (!id) {
            toast(kGeneralError);
            return;
        }
        // "+12" and "012" name the same user as "12".
        if (const auto listed = SocialFriendsManager::getFriend(std::to_string(*id))) {
            // That player has already asked, so the popup answers the request instead of sending a
            // new one. Its callbacks capture only `listed`, so they do not depend on this panel.
            if (listed->getType() == FriendData::Type::RECEIVED) {
                FactoryPopups::CreateYesOrNoPopup(
                    TextManager::getText("friend_invitation_already_receive_title"),
                    TextManager::getText("friend_invitation_already_receive_body"),
                    [listed] { confirmInvitation(listed); }, [listed] { deleteInvitation(listed); },
                    TextManager::getText("button_confirm"), TextManager::getText("button_delete"));
            } else {
                toast(kAlreadyListed);
            }
            return;
        }
        kind = FriendsService::RequestIdType::userId;
    }
    // Set before the call, so that a callback run during it could still clear the flag; set
    // afterwards, it would stay on and block the field.
    _waitingResponseRequest = true;
    engine::Ref<FriendsAddPanelUI> self(this);
    SocialFriendsManager::sendRequestFriend(
        std::string(candidate), kind,
        [self] { if (FriendsAddPanelUI* panel = self.get()) panel->onSucessSentInvitation(); },
        [self](const std::string& error, int code) {
            if (FriendsAddPanelUI* panel = self.get())
                return panel->onErrorSentInvitation(error, code);
            return SocialFriendsManager::onError(error, code);
        });
}

void FriendsAddPanelUI::confirmInvitation(const std::shared_ptr<FriendData>& friendData) {
    SocialFriendsManager::sendAcceptInvitation(friendData);
}

void FriendsAddPanelUI::deleteInvitation(const std::shared_ptr<FriendData>& friendData) {
    SocialFriendsManager::sendDeclineInvitation(friendData);
}

void FriendsAddPanelUI::onSucessSentInvitation() {
    _waitingResponseRequest = false;
    if (_input)
        _input->setText("");
    Logger::debug("Friends", "onSucessSentInvitation");
    toast("friends_inivite_sent");
}

// The text is dropped on failure too, so a retry starts from an empty field.
bool FriendsAddPanelUI::onErrorSentInvitation(const std::string& error, int code) {
    _waitingResponseRequest = false;
    if (_input)
        _input->setText("");
    SocialFriendsManager::onError(error, code);
    SocialFriendsManager::showErrorToastText(code, kGeneralError);
    return false;
}

void FriendsAddPanelUI::showSentFriendRequest() {
    toast("friend_add_toast_sent_invite");
}

}  // namespace qm
