/*
 * Opens one friends screen over a prepared account status and writes its picture, a tree dump and
 * a short text report. The status is the guest's with an overlay merged in; FriendsStage installs
 * the social services and opens the menus over it, and runFriends then calls the screens' own
 * click handlers, letting frames pass in between so that what was opened can settle. The services
 * and managers are shared by the whole process, so the stage undoes its installation when it is
 * destroyed.
 */
#include "friends_command.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/services/data_store.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "modes/mode_managers.h"
#include "modes/social/challenge_manager.h"
#include "modes/social/recruit_friend_manager.h"
#include "modes/social/social_friends_manager.h"
#include "modes/social/view/friend_challenge_panel_ui.h"
#include "modes/social/view/friends_button.h"
#include "modes/social/view/friends_main_panel_ui.h"
#include "modes/social/view/friends_panel_box_ui.h"
#include "modes/social/view/profile_button.h"
#include "modes/social/view/recruit_friend_controller.h"
#include "modes/social/view/social_views.h"
#include "net/challenge_service.h"
#include "progression/view/ranks/rank_view_templates.h"
#include "net/friends_service.h"
#include "net/node_connector.h"
#include "platform/command_line.h"
#include "render/offscreen_renderer.h"
#include "shell/menu_controller.h"
#include "shell/menu_manager.h"
#include "shell/menus/header_controller.h"
#include "shell/menus/menu_hooks.h"
#include "collection_command.h"
#include "widget_commands.h"

namespace qm::tools {
namespace {

constexpr int kWidth = 1920, kHeight = 1080;

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // An unreadable file comes back as an empty string, which is not valid JSON, so the callers'
    // is_object checks turn it into their "cannot read" messages.
    if (!in)
        return {};
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The menus, the header and the friends screens over a status, on the collection command's
// stage: templates served from the engine's registry on the next frame, the requests kept on a
// connection never opened.
class FriendsStage {
  public:
    explicit FriendsStage(engine::Engine& engine) : menus_(engine, kWidth, kHeight) {}
    // The order matters: popups and views go first, two frames let their removal take effect, and
    // only then are the services they were built on taken down.
    ~FriendsStage() {
        if (MenuManager* manager = MenuManager::Instance())
            manager->removeAllPopupsAndViews();
        menus_.settle(2);
        // Opening can fail before the social hook has run, and then there is nothing of this
        // stage's to uninstall.
        if (installed_) {
            uninstallSocialViews();
            ChallengeService::reset();
            ModeManagers::unload();
            MenuHooks::restoreDefaults();
        }
    }

    std::string open(const std::string& statusText) {
        // Handed to the menus as their beforeMenus step. The flag is set first, so an installation
        // that stops halfway is still undone by the destructor.
        const auto social = [this] {
            installed_ = true;
            registerRankViewTemplates();
            ModeManagers::install();
            installSocialViews();
            FriendsService::init(menus_.connector());
            ChallengeService::init(menus_.connector());
            ChallengeManager::init();
            RecruitFriendManager::init();
            SocialFriendsManager::init();
        };
        const CollectionStage::MenusOptions options{
            .mobile = false, .handheld = false, .header = true, .beforeMenus = social};
        return menus_.openMenus(statusText, options);
    }
    void settle(int frames) { menus_.settle(frames); }
    // The frames written so far, by their request names (the backend's inner name after "/").
    std::string sent() const {
        std::string out;
        for (const auto& msg : menus_.connector().queued()) {
            // With exceptions turned off, a message that is not JSON parses to a discarded value,
            // which is not an object and is skipped.
            const auto frame = nlohmann::json::parse(msg->message, nullptr, false);
            if (!frame.is_object())
                continue;
            std::string name = frame.value("message", "");
            // Backend requests share one outer name, so the inner one is added to tell them apart:
            // {"message":"backendMessage","content":{"message":"X"}} is listed as "sent:
            // backendMessage/X".
            if (name == "backendMessage" && frame.contains("content") && frame["content"].is_object())
                name += "/" + frame["content"].value("message", "");
            out += "sent: " + name + "\n";
        }
        return out;
    }

  private:
    CollectionStage menus_;
    bool installed_ = false;
};

std::string boxLines(const FriendsMainPanelUI* panel) {
    std::string out;
    // The recruiting popup and the profile without --friend open no panel, so the report then has
    // no box lines.
    if (!panel)
        return out;
    for (const auto& box : panel->_friendsBoxes) {
        if (!box)
            continue;
        // The count is the label's text as shown, not the size of the list, so the report lets the
        // two be compared.
        out += "box " + box->gameObject().name() + " count=" + box->_countText->text() + " entries=";
        for (std::size_t i = 0; i < box->friends.size(); ++i)
            if (const FriendUI* e = box->friends[i].get())
                out += (i ? "," : "") + e->_friendName->text();
        out += "\n";
    }
    return out;
}

std::string headerLine() {
    HeaderController* header = HeadersInstanceUI::getHeader();
    const auto* button = header && header->friendsButton ? header->friendsButton->getComponent<FriendsButton>()
                                                          : nullptr;
    if (!button)
        return "header: no friends button\n";
    // The button has two counter labels; the "on" one is read only while its object is active,
    // otherwise the "off" one.
    const bool on = button->_counterOn && button->_counterOn->gameObject().activeSelf();
    return "header: count=" + (on ? button->_counterOn->text() : button->_counterOff->text()) +
           " mark=" + (button->_actionRequired ? "1" : "0") + "\n";
}

std::string popupLines() {
    std::string out;
    if (MenuManager* menus = MenuManager::Instance(); menus && menus->ModalViews)
        for (auto* popup : menus->ModalViews->children())
            if (!popup->isDestroyed() && popup->activeSelf())
                out += "popup: " + popup->name() + "\n";
    return out;
}

UiToolResult runFriends(const std::string& screen, const std::vector<std::string>& args) {
    std::string statusFile = QM_FRIENDS_EXAMPLE, out;
    bool deleteMode = false;
    std::string friendId;
    CLI::App app("Shows the friends screens over a status.", "quillmoor-ui friends " + screen);
    app.add_option("--status", statusFile, "a status laid over the guest's (FILE)");
    app.add_flag("--delete", deleteMode, "the panel in delete mode");
    app.add_option("--friend", friendId, "profile: this friend's, from the challenge panel (ID)");
    app.add_option("--out", out, "the folder written into (DIR)")->required();
    if (auto done = platform::parseCommandLine(app, args))
        return finished(done->code, done->out, done->err);
    auto status = nlohmann::json::parse(readFile(QM_GUEST_STATUS), nullptr, false);
    const auto overlay = nlohmann::json::parse(readFile(statusFile), nullptr, false);
    if (!status.is_object())
        return finished(1, "", "cannot read the guest status\n");
    if (!overlay.is_object())
        return finished(1, "", "cannot read " + statusFile + "\n");
    // A JSON merge patch works key by key: {"a":1,"b":2} patched with {"b":null,"c":3} becomes
    // {"a":1,"c":3}. Null removes a key, and an array replaces the old one whole, so an overlay
    // must give its lists in full.
    status.merge_patch(overlay);

    engine::Engine engine;
    // Declared after the engine, so it is destroyed first and its destructor can still run frames.
    FriendsStage stage(engine);
    if (const std::string error = stage.open(status.dump()); !error.empty())
        return finished(1, "", error + "\n");
    MenuManager* manager = MenuManager::Instance();
    HeaderController* header = HeadersInstanceUI::getHeader();
    // Goes through the header's button as a player would, then looks the panel up after four
    // frames. Without that button nothing is clicked, and the caller has to deal with a null
    // panel.
    const auto openPanel = [&] {
        if (header && header->headerFriends)
            header->headerFriends->onClickOnButton();
        stage.settle(4);
        return friendsPanel();
    };
    FriendsMainPanelUI* panel = nullptr;
    // A profile has two routes: with --friend it goes through the panel and that friend's
    // challenge view, without it through the profile button, where `panel` stays null.
    const bool friendProfile = screen == "profile" && !friendId.empty();
    if (screen == "panel" || screen == "add" || screen == "challenge" || friendProfile) {
        panel = openPanel();
        if (!panel)
            return finished(1, "", "the friends panel did not open (a guest?)\n");
        if (deleteMode)
            panel->onClickDeleteMode();
        // Boxes with entries are opened so that their friends appear in the picture; empty ones
        // are left as they are.
        for (const auto& box : panel->_friendsBoxes)
            if (box && !box->friends.empty())
                box->setExpanded(true);
        stage.settle(30);
    }
    if (screen == "add") {
        panel->onClickShowAddFriendsPanel();
    } else if (screen == "challenge") {
        for (const auto& box : panel->_friendsBoxes)
            for (const auto& entry : box->friends)
                if (entry && entry->getFriend()->getStatus() == FriendData::OnlineStatus::ONLINE &&
                    entry->getType() == FriendData::Type::FRIEND && !panel->_challengeFriendPanel->isShowing())
                    panel->onClickFriend(entry.get());
        stage.settle(20);
        // After twenty frames a panel still hidden is reported as nobody to challenge, before its
        // button is used.
        if (!panel->_challengeFriendPanel->isShowing())
            return finished(1, "", "no ONLINE friend to challenge\n");
        panel->_challengeFriendPanel->onClickChallenge();
    } else if (friendProfile) {
        FriendUI* entry = nullptr;
        for (const auto& box : panel->_friendsBoxes)
            for (const auto& e : box->friends)
                if (e && e->getFriend()->userId == friendId &&
                    e->getType() == FriendData::Type::FRIEND)
                    entry = e.get();
        if (!entry)
            return finished(2, "", "--friend: no friend " + friendId + "\n");
        // The profile is reached from the challenge panel, so the friend is clicked first and the
        // panel gets twenty frames before its own button is used.
        panel->onClickFriend(entry);
        stage.settle(20);
        panel->_challengeFriendPanel->onClickProfile();
    } else if (screen == "profile") {
        // The button is shown before its instance is looked up.
        MenuHooks::current().showProfileButton(true);
        if (ProfileButton* button = ProfileButton::instance.get())
            button->onClick();
    } else if (screen == "recruit") {
        manager->goToDialog(ViewType::RECRUIT_FRIENDS);
        stage.settle(10);
        // The controller is looked for on the top popup only after ten frames; if another popup or
        // none is there, the recruit click is skipped and the picture shows what did open.
        engine::GameObject* top = manager->getTopPopup();
        if (auto* recruit = top ? top->getComponent<RecruitFriendController>() : nullptr)
            recruit->onCLickRecruit();
    }
    stage.settle(60);

    std::string report = headerLine() + boxLines(panel) + popupLines() + stage.sent();
    std::error_code ec;
    std::filesystem::create_directories(out, ec);
    // Both files share this stem: --out shots with the screen "add" gives shots/friends-add.txt
    // and shots/friends-add.png.
    const auto base = std::filesystem::path(out) / ("friends-" + screen);
    std::string dump;
    for (engine::GameObject* root : engine.activeScene().rootObjects())
        appendTreeDump(engine, *root, dump);
    // Objects in the keep scene are not among the active scene's roots, so both scenes are walked
    // for a full dump.
    for (engine::GameObject* root : engine.keepScene().rootObjects())
        appendTreeDump(engine, *root, dump);
    std::ofstream(base.string() + ".txt") << dump;
    const std::string error = render::renderToPng(engine, kWidth, kHeight, base.string() + ".png");
    // The report is returned even when the picture fails, and the tree dump has been written by
    // then, so both remain for finding the cause.
    if (!error.empty())
        return finished(1, report, base.filename().string() + ".png: " + error + "\n");
    return finished(0, report + base.string() + ".png\n", "");
}

}  // namespace

std::optional<UiToolResult> runFriendsCommand(const std::vector<std::string>& args) {
    if (args.empty() || args[0] != "friends")
        return std::nullopt;
    std::vector<std::string> rest(args.begin() + 1, args.end());
    UiToolResult ended;
    const auto screen = parseMode("friends", "Shows the friends screens over a status.",
                                  {{"panel", "the friends panel"},
                                   {"add", "the popup that adds a friend"},
                                   {"challenge", "the challenge of a friend"},
                                   {"profile", "a friend's profile"},
                                   {"recruit", "the recruiting popup"}},
                                  rest, ended);
    // Without a screen, `ended` is the result handed back.
    if (!screen)
        return ended;
    return runFriends(*screen, rest);
}

}  // namespace qm::tools
