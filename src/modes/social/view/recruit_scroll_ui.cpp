/*
 * Waits for the player's recruit link and hands it to the clipboard, the mail application or the
 * share sheet. start() launches waitInitURL(), which swaps the loading indicator for the content
 * once RecruitFriendManager has its data, then fills the link field and, on mobile devices, the
 * share request. Copy and mail ask the manager for the link at the click, whereas sharing uses the
 * text that task stored. Hiding plays the closing clip and then tells the owner through the
 * callback given to init().
 */
#include "modes/social/view/recruit_scroll_ui.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "core/services/format.h"
#include "core/text/text_manager.h"
#include "engine/anim/animator.h"
#include "engine/clipboard.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "modes/social/recruit_friend_manager.h"
#include "platform/call_log.h"
#include "shell/game_platform.h"
#include "ui/ui_hooks.h"

namespace qm {

void ShareRequest::share() const {
    platform::CallLog::record("share", "share", nlohmann::ordered_json{{"text", text}, {"subject", subject}});
}

// Reached from awake() and from request(), whichever comes first; the flag keeps a second pass
// from adding another click listener.
void ShareButton::init() {
    if (_init)
        return;
    _init = true;
    if (!GamePlatform::isMobileDevice())
        gameObject().setActive(false);
    if (auto* button = getComponent<engine::Button>()) {
        engine::Ref<ShareButton> self(this);
        button->onClick.addListener([self] {
            if (ShareButton* b = self.get())
                b->onClick();
        });
    }
}

ShareRequest& ShareButton::request() {
    init();
    return request_;
}

void ShareButton::onClick() {
    request_.share();
}

void RecruitScrollUI::start() {
    if (_textURL)
        _textURL->setText(RecruitFriendManager::getRecruitURL());
    startTask(waitInitURL());
}

engine::Task RecruitScrollUI::waitInitURL() {
    if (_textURL)
        _textURL->setText("");
    if (_content)
        _content->setActive(false);
    if (_loading)
        _loading->setActive(true);
    // Data already loaded skips the loop, so the content appears without a one-second delay.
    while (!RecruitFriendManager::hasFinishLoadingData())
        co_await engine::seconds(LINK_POLL_SECONDS);
    if (_loading)
        _loading->setActive(false);
    if (_content)
        _content->setActive(true);
    const std::string link = RecruitFriendManager::getRecruitURL();
    if (_textURL)
        _textURL->setText(link);
    if (GamePlatform::isMobileDevice() && _shareButton) {
        ShareRequest& request = _shareButton->request();
        request.text = link;
        request.subject = TextManager::getText("recruit_email_subject");
    }
}

void RecruitScrollUI::onClickCopyToClipBoard() {
    engine::Clipboard::setText(RecruitFriendManager::getRecruitURL());
}

std::string RecruitScrollUI::myEscapeURL(std::string_view url) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : url) {
        // The unsigned byte keeps std::isalnum defined for bytes above 0x7F and the nibble lookup
        // in range: "+" is 0x2B, so it gives "%2B".
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '-' || c == '_' || c == '.' || c == '!' || c == '*' ||
            c == '(' || c == ')') {
            out += c;
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 0xF];
        }
    }
    std::string spaced;
    for (const char c : out)
        spaced += c == '+' ? std::string("%20") : std::string(1, c);
    return spaced;
}

std::string RecruitScrollUI::mailLink(const std::string& link) {
    // No recipient: the player picks one in the mail application.
    return "mailto:?subject=" +
           myEscapeURL(TextManager::getText("recruit_email_subject")) + "&body=" +
           myEscapeURL(TextManager::getText("recruit_email_body", FormatArgs{link}));
}

void RecruitScrollUI::sendEmail() {
    UiHooks::current().openUrl(mailLink(RecruitFriendManager::getRecruitURL()));
}

void RecruitScrollUI::show() {
    gameObject().setActive(true);
    playAnim("AnimScrollUp");
}

// Only plays the clip; the object stays active afterwards, unlike show(), which activates it
// first.
void RecruitScrollUI::hide() {
    playAnim("AnimScrollDown");
}

void RecruitScrollUI::playAnim(const char* name) {
    if (!_animator)
        _animator = getComponent<engine::anim::Animator>();
    if (_animator)
        _animator->play(name);
}

void RecruitScrollUI::onClickHide() {
    hide();
    if (_onClickHide)
        _onClickHide();
}

}  // namespace qm
