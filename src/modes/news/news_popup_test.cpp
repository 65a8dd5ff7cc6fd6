// The news popup over the session's entries, opened through the view manager.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "core/content/popup_definition.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user_services.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "modes/news/news_items_view.h"
#include "modes/news/news_manager.h"
#include "modes/news/news_reward_ui.h"
#include "modes/news/news_templates.h"
#include "modes/news/news_view.h"
#include "net/node_connector.h"
#include "net/ws_controller.h"
#include "platform/preference_store.h"
#include "progression/view/reward_view_templates.h"
#include "progression/view/rewards_loader_ui.h"
#include "shell/view_test_fixture.h"
#include "ui/timer_text.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using nlohmann::json;
using V = ViewType;

// Runs the real popup against a real connector and controller, with no server behind them. What
// the client sends waits in the connector's queue until sent() reads it off, and answer() plays
// the server's part. Links and sounds land in opened and sounds instead of leaving the process.
class NewsPopupTest : public testing::ViewTest {
  protected:
    void SetUp() override {
        ViewTest::SetUp();
        useRegistryTemplates();
        registerRewardViewTemplates();
        registerNewsTemplates();
        // The views the tests move through: the main menu they start from, the market a link leads
        // to and the loading popup a claim raises.
        for (const char* name : {"Main Menu View", "Market View", "Loading Icon On Click Popup"})
            registerView(name);
        connector.setMessageLevel(WSMessageLevel::USER);
        controller.setup(connector);
        // The source hands out the address of a member, so it is replaced in TearDown before the
        // fixture is destroyed.
        WSController::setInstanceSource([this] { return &controller; });
        UiHooks::current().openUrl = [this](const std::string& url) { opened.push_back(url); };
        UiHooks::current().playSfx = [this](const std::string& clip, const std::string&) {
            sounds.push_back(clip);
        };
        NotificationManager::Instance()->addObserver(NotificationManager::NEWS_CHANGED_NOTIFICATION,
                                                     onNewsChanged);
        // The rewards name their items through the user's catalogue.
        auto catalogue = std::make_shared<SimpleItemCatalogue>();
        // The item's name equals the resource key in reward(), so the "Gold": 50 used by the tests
        // has an item to match.
        auto gold = std::make_shared<Item>();
        gold->idString = "res_gold";
        gold->name = "Gold";
        gold->itemType = ItemType::Resource;
        catalogue->add(gold);
        UserServices::setItems(catalogue);
        open(V::MAIN);
    }
    void TearDown() override {
        // The callback captures this fixture. Left registered, it would be called on a destroyed
        // object at the next news change.
        NotificationManager::Instance()->removeObserver(
            NotificationManager::NEWS_CHANGED_NOTIFICATION, onNewsChanged);
        ViewTest::TearDown();
        UserServices::setItems(nullptr);
        WSController::setInstanceSource({});
        // The session's store outlives the fixture. The empty-list test stores nothing itself, so
        // entries left over from an earlier test would make it fail.
        DataStore::session().RemoveData<JsonList<PopupDefinition>>();
    }

    // Replaces the session's list. Each entry goes through the JSON reader, so a test names just
    // the fields it cares about and the rest get whatever the reader gives an absent field.
    void news(const json& entries) {
        auto list = std::make_shared<JsonList<PopupDefinition>>();
        for (const auto& e : entries)
            list->push_back(
                std::make_shared<PopupDefinition>(fromJsonText<PopupDefinition>(e.dump())));
        DataStore::session().UpdateOrAddData(list);
    }
    // The frames the client wrote since the last call, by their inner request name.
    std::vector<std::string> sent() {
        std::vector<std::string> names;
        // A copy: each frame written leaves the queue.
        const auto queued = connector.queued();
        // Each frame becomes "<request> <newsId>", such as "claimNews r". A frame without a newsId
        // keeps the trailing space.
        for (const auto& msg : queued) {
            const auto frame = json::parse(msg->message);
            // The content may be JSON text inside a string, an object in place, or absent, in
            // which case an empty object stands in and the lookups below fall back to their
            // defaults.
            const auto content = frame.contains("content") && frame["content"].is_string()
                                     ? json::parse(frame["content"].get<std::string>())
                                     : frame.value("content", json::object());
            names.push_back(content.value("message", frame.value("message", "")) + " " +
                            content.value("newsId", ""));
            // Remembered for answer(), which replies under this id; after the loop it belongs to
            // the newest frame read. A call that finds nothing queued leaves it as it was.
            lastId = msg->id;
            // Takes over the step of the sending side that removes the frame, so the next sent()
            // lists just what was written since.
            connector.beforeSendMessage(msg);
        }
        return names;
    }
    // Wraps the inner message as a string, the nested form sent() also unpacks, and reports
    // success with result OK and code 0.
    void answer(const std::string& inner) {
        connector.onMessageReceived(json({{"message", "backendMessageResult"},
                                          {"id", lastId},
                                          {"result", "OK"},
                                          {"resultCode", 0},
                                          {"content", json({{"message", inner}}).dump()}})
                                        .dump());
    }
    // Returns null when the view did not open or carries no NewsItemsView, so callers assert on
    // the pointer before using it.
    NewsItemsView* popup() {
        engine::GameObject* view = open(V::NEWS);
        return view ? view->getComponent<NewsItemsView>() : nullptr;
    }
    static NewsView* detail(NewsItemsView& items) { return items._newsView.get(); }
    // Looks at the whole chain of parents: an active child of a hidden block counts as not shown.
    static bool shown(const engine::GameObject* o) { return o && o->activeInHierarchy(); }
    static json reward() { return {{"resources", {{"Gold", 50}}}}; }

    // Declared before the controller that is set up with it, so it is destroyed after the
    // controller.
    NodeConnector connector;
    WSController controller;
    int lastId = -1;
    std::vector<std::string> opened, sounds;
    int newsChanged = 0;
    // A member rather than a temporary, because adding and removing the observer must name the
    // same callback.
    NotificationCallback onNewsChanged{[this](const std::any&) { ++newsChanged; }};
};

// Opening selects "a", which is marked at once, while "b" keeps its not-viewed mark until it is
// clicked.
TEST_F(NewsPopupTest, OpeningMarksTheFirstEntryViewedAndEachOtherOnceWhenShown) {
    news(json::array({{{"idString", "a"}, {"title", "First"}, {"priority", 2}},
                      {{"idString", "b"}, {"title", "Second"}, {"priority", 1}},
                      {{"idString", "c"}, {"title", "Seen"}, {"viewed", true}}}));
    NewsItemsView* items = popup();
    ASSERT_NE(items, nullptr);
    ASSERT_EQ(items->_items.size(), 3u);
    EXPECT_EQ(sent(), (std::vector<std::string>{"markNewsViewed a"}));
    EXPECT_TRUE(shown(items->_items[0]->_selected.get()));
    EXPECT_TRUE(shown(items->_items[0]->viewedImg.get()));
    EXPECT_TRUE(shown(items->_items[1]->_notViewedImg.get()));

    // Clicks b, a, b, c. "a" was marked on opening, the second click on "b" repeats an entry
    // already marked, and "c" arrived with viewed set, so a single request for "b" remains.
    items->_items[1]->onClick();
    frames(2);
    items->_items[0]->onClick();
    frames(2);
    items->_items[1]->onClick();
    items->_items[2]->onClick();
    frames(2);
    EXPECT_EQ(sent(), (std::vector<std::string>{"markNewsViewed b"}))
        << "each entry once; one that came viewed never";
    EXPECT_FALSE(shown(items->_items[0]->_selected.get()));
    EXPECT_TRUE(shown(items->_items[2]->_selected.get()));
    EXPECT_EQ(detail(*items)->_title->text(), "Seen") << "a fresh detail per entry";
}

// Tells which block wins for an entry. A group takes precedence: the last case has both a reward
// and a link, yet just the social block shows, since its slots carry both.
TEST_F(NewsPopupTest, EachKindOfEntryShowsItsOwnBlock) {
    struct Case {
        const char* name;
        json entry;
        bool reward, social, link, timer;
    };
    // An empty reward object still gives the entry a reward, but one without items, so the block
    // must stay hidden. The timer appears just for the case with a toDate.
    const Case cases[] = {
        {.name = "a reward", .entry = {{"idString", "r"}, {"reward", reward()}, {"toDate", 4102444800000}},
         .reward = true, .social = false, .link = false, .timer = true},
        {.name = "an empty reward",
         .entry = {{"idString", "e"}, {"reward", json::object()}},
         .reward = false, .social = false, .link = false, .timer = false},
        {.name = "a link", .entry = {{"idString", "l"}, {"url", "internal:MARKET"}},
         .reward = false, .social = false, .link = true, .timer = false},
        {.name = "a grouped entry with a reward and a link",
         .entry = {{"idString", "g"}, {"group", "G"}, {"url", "https://x.example"},
                   {"reward", reward()}},
         .reward = false, .social = true, .link = false, .timer = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        news(json::array({c.entry}));
        NewsItemsView* items = popup();
        ASSERT_NE(items, nullptr);
        frames(2);
        NewsView* view = detail(*items);
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(shown(&view->_rewards->gameObject()), c.reward);
        EXPECT_EQ(shown(&view->_rewardsSocial->gameObject()), c.social);
        EXPECT_EQ(shown(&view->_newsGoTo->button->gameObject()), c.link);
        EXPECT_EQ(shown(&view->_timerLeft->_timerLeft->gameObject()), c.timer);
        // Closing between cases gives each entry a popup of its own and produces the notifications
        // counted below.
        manager().removeAllPopups(true);
        frames(3);
    }
    // The count is exact: four cases, four closings. A notification sent on storing the entries or
    // on opening the popup would push it above 4.
    EXPECT_EQ(newsChanged, 4) << "each closing tells the header";
}

// No entry exists to build a detail for, so the one looked at here is the detail the popup
// template places in advance.
TEST_F(NewsPopupTest, AnEmptyListShowsTheNoNewsBlock) {
    NewsItemsView* items = popup();
    ASSERT_NE(items, nullptr);
    EXPECT_TRUE(items->_items.empty());
    EXPECT_TRUE(shown(detail(*items)->_noNews.get()));
    EXPECT_FALSE(shown(detail(*items)->_container.get()));
}

// Each row gives the link, the web addresses handed to the hook, the view left current and whether
// the popup closed.
TEST_F(NewsPopupTest, LinksOpenWebAddressesOrAllowedViewsAfterThePopupHasGone) {
    struct Case {
        const char* url;
        std::vector<std::string> opened;
        V view;  // the current view afterwards
        bool closes;
    };
    const Case cases[] = {
        {"HTTPS://news.example/a", {"HTTPS://news.example/a"}, V::MAIN, false},
        {"internal:MARKET", {}, V::MARKET, true},
        {"internal:NOT_A_VIEW", {}, V::MAIN, true},
        {"internal:MAIN_SETTINGS", {}, V::MAIN, true},
        {"javascript:alert(1)//http://x", {}, V::MAIN, false},
        {"ftp://files.example", {}, V::MAIN, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // The hook appends, so without this a row would also see the addresses of the rows before
        // it.
        opened.clear();
        news(json::array({{{"idString", "l"}, {"url", c.url}}}));
        NewsItemsView* items = popup();
        ASSERT_NE(items, nullptr);
        frames(2);
        ASSERT_NE(detail(*items)->_newsGoTo->_news, nullptr);
        detail(*items)->_newsGoTo->onClick();
        // Leaves time for the popup to go first and for the view change that follows it.
        frames(4);
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(popupCount() == 0, c.closes);
        EXPECT_EQ(manager().getCurrentViewType(), c.view);
        manager().removeAllPopups(true);
        frames(3);
        // The market row leaves another view current. The next row expects to start from the main
        // view, so it is opened again.
        if (manager().getCurrentViewType() != V::MAIN)
            open(V::MAIN);
    }
}

// Follows the two halves of a claim separately: the presentation ends by time, the request by the
// reply, and the block counts as claiming until both are over.
TEST_F(NewsPopupTest, ARewardClaimsOnceShowsItsClaimedLookAfterASecondAndWaitsForTheReply) {
    news(json::array({{{"idString", "r"}, {"reward", reward()}}}));
    NewsItemsView* items = popup();
    ASSERT_NE(items, nullptr);
    frames(2);
    // Drops the viewed mark sent on opening, so the next check sees the claim alone.
    sent();
    NewsRewardUI* block = detail(*items)->_rewards.get();
    block->_button->onClick.invoke();
    EXPECT_EQ(sent(), (std::vector<std::string>{"claimNews r"}));
    EXPECT_EQ(sounds, (std::vector<std::string>{"ui_news_reward"}));
    frames(2);
    EXPECT_NE(manager().getPopup(V::LOADING_ICON_ON_CLICK), nullptr);
    EXPECT_TRUE(detail(*items)->isClaiming());
    // Called directly because the button is hidden by now; this reaches the guard in
    // onClickClaim() itself.
    block->onClickClaim();
    EXPECT_TRUE(sent().empty()) << "a second press while claiming";
    // Just past the 1 s delay, so the claimed look is due while the request is still open.
    advance(1.05);
    EXPECT_TRUE(block->_data->claimed);
    EXPECT_TRUE(shown(block->_claimedText.get()));
    EXPECT_FLOAT_EQ(block->_reward->gameObject().getComponent<engine::CanvasGroup>()->alpha, 0.5f);
    EXPECT_TRUE(block->isClaiming()) << "the reply is still awaited";
    answer("claimNewsResult");
    frames(3);
    EXPECT_FALSE(block->isClaiming());
    EXPECT_EQ(manager().getPopup(V::LOADING_ICON_ON_CLICK), nullptr);
}

// Walks a slot from locked through toClaim to claimed, closing the popup in between to see that
// the unlocking is not kept in the widget.
TEST_F(NewsPopupTest, SocialSlotsPickTheirNetworkAndUnlockTheirClaimOnceTheLinkWasOpened) {
    json group = json::array();
    // The button text picks the network. "Watch live" names none of them and falls to Twitch; the
    // fourth entry has no slot left.
    const char* texts[] = {"Join us on Discord", "Like us on Facebook", "Watch live", "Fourth"};
    for (int i = 0; i < 4; ++i)
        group.push_back({{"idString", "s" + std::to_string(i)},
                         {"group", "G"},
                         {"url", "https://social.example/" + std::to_string(i)},
                         {"urlButtonTranslated", texts[i]},
                         {"reward", reward()}});
    news(group);
    NewsItemsView* items = popup();
    ASSERT_NE(items, nullptr);
    frames(2);
    auto& slots = detail(*items)->_rewardsSocial->_socialItems;
    ASSERT_EQ(slots.size(), 3u);
    using N = NewsRewardSocialItemUI::socialButtons;
    const N expected[] = {N::Discord, N::Facebook, N::Twitch};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        NewsRewardSocialItemUI* slot = slots[i].get();
        EXPECT_TRUE(shown(&slot->gameObject())) << "three slots for a group of four";
        EXPECT_EQ(slot->_socialButtonType, expected[i]);
        ASSERT_NE(slot->_socialButton.get(), nullptr);
        // Buttons are instantiated from templates named after their network, so the object's name
        // shows which template was taken.
        EXPECT_NE(slot->_socialButton->gameObject().name().find(
                      NewsRewardSocialItemUI::networkName(expected[i])),
                  std::string::npos);
        EXPECT_EQ(slot->_state, NewsRewardSocialItemUI::state::locked);
        EXPECT_FALSE(slot->_claimButton->interactable);
        EXPECT_TRUE(shown(slot->_lock.get()));
    }
    sent();
    slots[0]->onClickClaim();
    EXPECT_TRUE(sent().empty()) << "a locked claim sends nothing";
    slots[0]->_socialButton->onClick.invoke();
    EXPECT_EQ(opened, (std::vector<std::string>{"https://social.example/0"}));
    EXPECT_TRUE(slots[0]->_claimButton->interactable);
    EXPECT_TRUE(NewsManager::isUnlockedClaim(*slots[0]->_data));

    // Shown again (a fresh detail), the opened link's claim is open at once.
    manager().removeAllPopups(true);
    frames(3);
    items = popup();
    frames(2);
    // The earlier slots belonged to the closed popup, so they are looked up again in the new
    // detail.
    auto& again = detail(*items)->_rewardsSocial->_socialItems;
    EXPECT_EQ(again[0]->_state, NewsRewardSocialItemUI::state::toClaim);
    EXPECT_EQ(again[1]->_state, NewsRewardSocialItemUI::state::locked);
    sent();
    again[0]->_claimButton->onClick.invoke();
    EXPECT_EQ(sent(), (std::vector<std::string>{"claimNews s0"}));
    // The claimed state comes from the timer alone, as no reply has been given yet.
    advance(1.05);
    EXPECT_EQ(again[0]->_state, NewsRewardSocialItemUI::state::claimed);
    EXPECT_TRUE(shown(again[0]->_tick.get()));
    EXPECT_FALSE(again[0]->_data->claimed) << "only the server's news change the flag";
    EXPECT_TRUE(detail(*items)->isClaiming()) << "until the reply";
    answer("claimNewsResult");
    frames(2);
    EXPECT_FALSE(detail(*items)->isClaiming());
}

// The row of an expired entry goes at once, but its detail stays until the claim is finished, so
// the player does not lose a running claim from view.
TEST_F(NewsPopupTest, AnExpiredSelectedEntryGivesWayToTheFirstOnceItsClaimIsOver) {
    news(json::array({{{"idString", "r"}, {"reward", reward()}, {"priority", 3}},
                      {{"idString", "n"}, {"title", "Next"}, {"priority", 1}}}));
    NewsItemsView* items = popup();
    ASSERT_NE(items, nullptr);
    frames(2);
    detail(*items)->_rewards->onClickClaim();
    // Taken while the row is still listed. A Ref turns null when its object is destroyed, which
    // the last check relies on.
    engine::Ref<NewsItemUI> first(items->_items[0].get());
    // Reports the expiry by hand, so the entry needs no toDate and the test no waiting.
    first->onFinishTimer();
    EXPECT_EQ(items->_items.size(), 1u);
    // Ten frames are far shorter than the 1 s presentation, so the claim is certainly still
    // running.
    frames(10);
    EXPECT_EQ(detail(*items)->_newsData->idString, "r") << "held while the claim runs";
    advance(1.05);
    answer("claimNewsResult");
    frames(3);
    EXPECT_EQ(detail(*items)->_newsData->idString, "n");
    EXPECT_FALSE(first) << "the expired entry's object is gone";
}

}  // namespace
}  // namespace qm
