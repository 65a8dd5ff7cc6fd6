/*
 * Lets a test drive the friends screens end to end with no server. SetUp wires the screens to a
 * connector whose outgoing frames wait in its queue; the test takes them out with sentFrames() or
 * sent() and plays the server's part with answer(), fail() or receive(). What the screens display
 * comes from the session DataStore, which the seeding helpers overwrite record by record, so a
 * test can reseed at any point. Hooks, managers, the current user id and the text folder are
 * process-wide, so TearDown has to undo them for the next test.
 */
#pragma once
// Test support for the friends screens: the view manager's world with our templates, the mode
// managers and the friends service over a bare connector (frames stay queued until `sent`
// reads them), the texts the screens name, a signed-in user, friend lists by kind and the
// badge cosmetics.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/content/cosmetic.h"
#include "core/content/friend_data.h"
#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"
#include "core/content/record_json.h"
#include "core/content/glory_path.h"
#include "core/user/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/text/text_manager.h"
#include "core/text/text_test_fixture.h"
#include "core/user/user.h"
#include "core/user/user_resources.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "market/cosmetic_manager.h"
#include "modes/mode_managers.h"
#include "modes/modes_hooks.h"
#include "modes/social/social_friends_manager.h"
#include "modes/social/view/social_view_templates.h"
#include "modes/social/view/social_views.h"
#include "net/friends_service.h"
#include "net/login_data.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "shell/menus/menu_hooks.h"
#include "shell/message_controller.h"
#include "shell/toast_text.h"
#include "shell/view_test_fixture.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

class SocialViewTest : public ViewTest {
  protected:
    // Used both for User::currentUserId and for the record signIn() stores, so that the stored
    // user is the current one.
    static constexpr std::int64_t kUserId = 4242;
    using Type = FriendData::Type;
    using Status = FriendData::OnlineStatus;

    // The order matters: hooks go back to their defaults before installSocialViews() wraps them,
    // and texts, user and badges are in place before the main view opens and reads them.
    void SetUp() override {
        ViewTest::SetUp();
        useRegistryTemplates();
        for (const char* name : {"Main Menu View", "Market View", "Select Deck View"})
            registerView(name);
        connector.setMessageLevel(WSMessageLevel::USER);
        controller.setup(connector);
        // The source captures this fixture, so TearDown must clear it before the controller member
        // dies.
        WSController::setInstanceSource([this] { return &controller; });
        LoginData::setToken("tok-77");
        previousUser_ = User::currentUserId;
        User::currentUserId = kUserId;
        // installSocialViews() saves the hooks it finds and wraps some of them, so a hook left by
        // an earlier test would otherwise be called by this one.
        ModesHooks::restoreDefaults();
        MenuHooks::restoreDefaults();
        ModeManagers::unload();
        ModeManagers::install();
        FriendsService::init(connector);
        SocialFriendsManager::init();
        installSocialViews();
        // Links are collected in `opened`, in order, instead of starting a browser.
        UiHooks::current().openUrl = [this](const std::string& url) { opened.push_back(url); };
        loadTexts();
        signIn("Morwen", "morwen@mail.test");
        cosmetics();
        // ToastText is reached through one static instance, so a second one is not made when the
        // world already has it.
        if (!ToastText::instance)
            engine::UiFactory::object("Toast", world.canvas)->addComponent<ToastText>();
        open(ViewType::MAIN);
        sentFrames();  // the status the main menu tells
        // Events recorded while the main view opened are dropped, so toasts() starts empty in the
        // test body.
        engine::Recorder::current().clear();
    }
    // The social views go first, because uninstalling destroys the panel through the current
    // engine, and that has to happen while the world of ViewTest still stands.
    void TearDown() override {
        uninstallSocialViews();
        ViewTest::TearDown();
        WSController::setInstanceSource({});
        ModeManagers::unload();
        ModesHooks::restoreDefaults();
        MenuHooks::restoreDefaults();
        CosmeticManager::reset();
        JsonTools::resetForTests();
        User::currentUserId = previousUser_;
        TextManager::reset();
        // The folder is let go before it is deleted, so the text resources do not point at a
        // missing directory.
        TextResources::setFolder({});
        std::error_code ec;
        // With the error code given, remove_all does not throw, so a failed clean-up cannot fail
        // the test.
        std::filesystem::remove_all(textFolder_, ec);
    }

    // Each key reads as itself, its arguments after it: "friends_popup_remove_body(Bob)".
    void loadTexts() {
        // mkdtemp writes the unique name over the six X in place, so it needs this writable string
        // and not a literal. Each test thereby gets a folder of its own, even when several test
        // processes run at once.
        std::string pattern = (std::filesystem::temp_directory_path() / "qm-social-XXXXXX").string();
        textFolder_ = ::mkdtemp(pattern.data());
        TextResources::setFolder(textFolder_);
        TextManager::reset();
        TextRows rows = englishRows();
        for (const char* key :
             {"friends_popup_remove_title", "button_confirm", "button_cancel", "button_delete",
              "friend_state_ONLINE", "friend_state_OFFLINE", "friend_state_PLAYING", "friend_state_IDLE",
              "error_friends_code_invite_geneal", "error_friends_code_106",
              "friend_invitation_already_receive_title", "friend_invitation_already_receive_body",
              "friends_inivite_sent", "friend_add_subtitle", "friend_notification_invite",
              "friend_notification_online", "friend_is_on_battle_no_invite", "profile_title_select_badge",
              "profile_title", "friends_success"})
            rows.emplace_back(key, key);
        // These keys take one argument, so their text shows it and a test can check which value
        // the screen passed.
        for (const char* key : {"friends_popup_remove_body", "your_user_id",
                                "friends_challenge_wait_popup_body",
                                "friends_challenge_receive_popup_body"})
            rows.emplace_back(key, std::string(key) + "({0})");
        // The spaces and the plus change when text is escaped for a URL (%20 and %2B), so a test
        // can tell escaped text from raw.
        rows.emplace_back("recruit_email_subject", "Join me + play");
        rows.emplace_back("recruit_email_body", "Link: {0}");
        std::filesystem::create_directories(textFolder_ / "Languages");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before loadTranslation reads it. It would not create the directory by itself,
        // hence the line before.
        std::ofstream(textFolder_ / "Languages" / "English.json", std::ios::binary) << tableJson(rows);
        TextManager::loadTranslation(LoadFrom::Local);
    }

    // May be called again in a test to change the nickname or mail; the id stays the same.
    static void signIn(const std::string& nickname, const std::string& mail) {
        auto user = std::make_shared<User>();
        user->id = kUserId;
        user->setNickName(nickname);
        user->mail = mail;
        DataStore::session().UpdateOrAddData(user);
    }

    // Badges: the default (owned by default), dragon (buyable), owl (owned), crown (locked).
    static void cosmetics(const std::string& favorite = "") {
        // nlohmann reads a brace list whose elements are all pairs led by a string as an object,
        // which is how each badge is formed; array() states outright that the outer list is an
        // array.
        const nlohmann::json list = nlohmann::json::array(
            {{{"idString", "badge_default"}, {"nameKey", "badge_default_name"}, {"itemType", "Badge"},
              {"image", "badge_recruit"}, {"defaultFavorite", true}},
             {{"idString", "badge_dragon"}, {"nameKey", "badge_dragon_name"}, {"itemType", "Badge"},
              {"image", "badge_dragon"},
              {"monetizations", nlohmann::json::array({{{"price", 50}, {"type", "Emeralds"}}})}},
             {{"idString", "badge_owl"}, {"nameKey", "badge_owl_name"}, {"itemType", "Badge"},
              {"image", "badge_owl"}},
             {{"idString", "badge_crown"}, {"nameKey", "badge_crown_name"}, {"itemType", "Badge"},
              {"image", "badge_crown"}, {"unlockTextKey", "badge_crown_unlock"}}});
        auto records = std::make_shared<JsonList<Cosmetic>>();
        for (const auto& entry : list)
            records->push_back(std::make_shared<Cosmetic>(fromJsonText<Cosmetic>(entry.dump())));
        DataStore::session().UpdateOrAddData(records);
        // Reset only after the new records are stored, so nothing the manager kept from an earlier
        // list outlives them.
        CosmeticManager::reset();
        auto inventory = std::make_shared<UserInventory>();
        inventory->cosmetics = {"badge_default", "badge_owl"};
        inventory->favoriteBadge = favorite;
        DataStore::session().UpdateOrAddData(inventory);
    }

    // Derives the other ids from `id`, so each can be told apart in a sent frame: "7" gives friend
    // request "fr-7", request "rq-7" and player "p7". Going through JSON fills the record the way
    // parsed data does.
    static std::shared_ptr<FriendData> person(const std::string& id, const std::string& name,
                                              Type type, Status status = Status::ONLINE,
                                              const std::string& badge = "") {
        auto data = std::make_shared<FriendData>(fromJsonText<FriendData>(
            nlohmann::json{{"userId", id}, {"username", name}, {"status", enumName(status)},
                           {"friendRequestId", "fr-" + id}, {"requestId", "rq-" + id},
                           {"playerId", "p" + id}, {"type", enumName(type)}, {"favoriteBadge", badge}}
                .dump()));
        return data;
    }
    // Replaces the lists, as a user status does.
    static void lists(const std::vector<std::shared_ptr<FriendData>>& people) {
        // The empty record drops everyone listed before; then each person is filed under their own
        // type. An empty vector therefore just clears the lists.
        DataStore::session().UpdateOrAddData(std::make_shared<UserFriends>());
        for (const auto& p : people)
            SocialFriendsManager::addFriend(p, p->getType());
    }
    // Serves `text` as the content list `name`; call before the list is first read.
    void setList(const std::string& name, const std::string& text) {
        // The source is made and registered on the first call only. Later calls add to it, so
        // lists set earlier stay, and the same name again replaces its text.
        if (!entries_) {
            entries_ = std::make_shared<JsonTableSource>();
            JsonTools::setEntrySource(entries_);
        }
        entries_->texts[name] = text;
    }
    // The recruit track of three steps (orders 1 to 3 after the tutorial's 0), the milestones
    // reached and the pending rewards by id.
    void recruitTrack() {
        // The tutorial step has no reward and the others give 10, 20 and 30 Gold, so the amount
        // alone tells which step a screen shows.
        setList("RecruitReward", R"([
            {"milestone": "COMPLETE_TUTORIAL", "order": 0},
            {"milestone": "ONE_RECRUITED_WINS_MISSION", "order": 1, "reward": {"resources": {"Gold": 10}}},
            {"milestone": "TWO_RECRUITED_WINS_MISSION", "order": 2, "reward": {"resources": {"Gold": 20}}},
            {"milestone": "THREE_RECRUITED_WINS_MISSION", "order": 3, "reward": {"resources": {"Gold": 30}}}])");
    }
    // `milestonesJson` is pasted in unquoted, so it must be one complete JSON value. The url holds
    // a space and a plus to make escaping visible.
    static void recruited(const std::string& milestonesJson) {
        DataStore::session().UpdateOrAddData(std::make_shared<RecruitmentData>(
            fromJsonText<RecruitmentData>(R"({"url": "https://r.example/a b+c", "owner": {"milestones": )" +
                                          milestonesJson + "}}")));
    }
    // Replaces the whole UserResources record, so resources stored earlier are gone. The rewards
    // share one key and differ by id only.
    static void pending(const std::vector<std::string>& rewardIds) {
        nlohmann::json list = nlohmann::json::array();
        for (const auto& id : rewardIds)
            list.push_back({{"rewardId", id}, {"rewardKey", "RECRUITMENT_REWARD"}});
        DataStore::session().UpdateOrAddData(std::make_shared<UserResources>(
            fromJsonText<UserResources>(nlohmann::json{{"pendingRewards", list}}.dump())));
    }
    static void post(std::string_view event) { NotificationManager::Instance()->postNotification(event); }

    // The inner request names of the frames written since the last call, and their contents.
    std::vector<nlohmann::json> sentFrames() {
        std::vector<nlohmann::json> out;
        // Taken as a copy, because handling a message may change the connector's own queue during
        // the loop.
        const auto queued = connector.queued();
        for (const auto& msg : queued) {
            connector.beforeSendMessage(msg);
            auto frame = nlohmann::json::parse(msg->message);
            // The id is kept beside the parsed text so that answer() and fail() can send it back
            // and the reply finds its request.
            frame["id"] = msg->id;
            out.push_back(std::move(frame));
        }
        return out;
    }
    void receive(const nlohmann::json& frame) { connector.onMessageReceived(frame.dump()); }
    // The server's answer to `request`: OK with `members`, or the error `code`.
    void answer(const nlohmann::json& request, const nlohmann::json& members = nlohmann::json::object()) {
        // The members go in first, so the standard fields win over members of the same name. A
        // request "addFriend" with id 5 is answered by "addFriendResult", id 5, result "OK", code
        // 0.
        nlohmann::json frame = members;
        frame["message"] = request.value("message", "") + "Result";
        frame["id"] = request["id"];
        frame["result"] = "OK";
        frame["resultCode"] = 0;
        // A backend answer names its inner request's answer.
        if (request.value("message", "") == "backendMessage" && request.contains("content"))
            frame["content"] = nlohmann::json{{"message", request["content"].value("message", "") + "Result"}}.dump();
        receive(frame);
    }
    // Unlike answer(), it adds no inner content, so a failed backend request is named by its outer
    // message alone.
    void fail(const nlohmann::json& request, int code) {
        receive({{"message", request.value("message", "") + "Result"}, {"id", request["id"]},
                 {"result", "ERROR"}, {"resultCode", code}});
    }
    // Uses up the frames as sentFrames() does and keeps only their names; a test that wants to
    // answer a request must call sentFrames() instead.
    std::vector<std::string> sent() {
        std::vector<std::string> names;
        for (const auto& frame : sentFrames())
            names.push_back(frame.value("message", ""));
        return names;
    }
    // Reads without consuming: a second call returns the same toasts again until the recorder is
    // cleared.
    static std::vector<std::string> toasts() {
        std::vector<std::string> out;
        for (const auto& event : engine::Recorder::current().eventsNamed("toast"))
            out.push_back(event.payload);
        return out;
    }
    // Runs the listeners directly, with no pointer or layout involved. A failed ASSERT returns
    // from click() only, and the calling test goes on.
    static void click(engine::GameObject* object) {
        ASSERT_NE(object, nullptr);
        auto* button = object->getComponent<engine::Button>();
        ASSERT_NE(button, nullptr);
        button->onClick.invoke();
    }
    // The open message popup's controller (yes-or-no popups included), or null.
    MessageController* messagePopup() {
        // Only the topmost popup is looked at, so null can also mean that another kind of popup
        // lies over the message.
        engine::GameObject* top = manager().getTopPopup();
        return top ? top->getComponent<MessageController>() : nullptr;
    }
    // Walks one path step per round. "Boxes/Online" has 12 characters: the slash at 5 gives
    // "Boxes" and start 6, then no slash is found, min() caps the end at 12 and gives "Online",
    // and start 13 ends the loop. A missing step or a null root returns null.
    static engine::GameObject* child(engine::GameObject* root, const std::string& path) {
        engine::GameObject* at = root;
        std::size_t start = 0;
        while (at && start <= path.size()) {
            const auto slash = std::min(path.find('/', start), path.size());
            const std::string name = path.substr(start, slash - start);
            engine::GameObject* next = nullptr;
            // There is no break, so among children of the same name the last one wins.
            // Instantiated templates match with their "(Clone)" ending.
            for (engine::GameObject* c : at->children())
                if (c->name() == name || c->name() == name + "(Clone)")
                    next = c;
            at = next;
            start = slash + 1;
        }
        return at;
    }

    // Declared before the controller that is set up with it, so it is destroyed after it.
    NodeConnector connector;
    WSController controller;
    std::vector<std::string> opened;

  private:
    // Null until setList() is first called.
    std::shared_ptr<JsonTableSource> entries_;
    std::int64_t previousUser_ = -1;
    std::filesystem::path textFolder_;
};

}  // namespace qm::testing
