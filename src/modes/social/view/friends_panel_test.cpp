// The friends overlay over the session's lists: its boxes, entries, delete mode, sub-panels and
// Escape, opened as the header opens it.
#include <gtest/gtest.h>

#include "engine/text/rich_text.h"
#include "engine/ui/color.h"
#include "engine/ui/image.h"
#include "engine/transform.h"
#include "modes/social/view/friend_challenge_panel_ui.h"
#include "modes/social/view/friends_add_panel_ui.h"
#include "modes/social/view/friends_main_panel_ui.h"
#include "modes/social/view/friends_panel_box_ui.h"
#include "modes/social/view/friends_user_ui.h"
#include "modes/social/view/profiles_manager.h"
#include "modes/social/view/social_view_test_fixture.h"

namespace qm {
namespace {

// Helpers to open the panel and to read boxes and entries by name or user id. The pointers they
// return belong to the panel, and a refresh can destroy the entries behind them.
class FriendsPanelTest : public testing::SocialViewTest {
  protected:
    // Opens the panel through the menu hook and lets three frames pass before looking it up. The
    // check is an EXPECT, because a function that returns a value cannot use ASSERT, so a missing
    // panel still comes back as null.
    FriendsMainPanelUI* openPanel() {
        MenuHooks::current().showFriendsPanel(true);
        frames(3);
        FriendsMainPanelUI* panel = friendsPanel();
        EXPECT_NE(panel, nullptr);
        return panel;
    }
    // Finds a box by the name of its game object, such as "Online" or "Sent", and gives null for
    // an unknown name.
    static FriendsPanelBoxUI* box(FriendsMainPanelUI* panel, const std::string& name) {
        for (const auto& b : panel->_friendsBoxes)
            if (b && b->gameObject().name() == name)
                return b.get();
        return nullptr;
    }
    // Gives each entry as name#id, for example "Eve#5", so that two friends with the same name can
    // be told apart. An entry that is gone shows as "?".
    static std::vector<std::string> names(const FriendsPanelBoxUI* b) {
        std::vector<std::string> out;
        for (const auto& entry : b->friends)
            out.push_back(entry ? entry->_friendName->text() + "#" + entry->getFriend()->userId : "?");
        return out;
    }
    static std::vector<bool> shown(const FriendsPanelBoxUI* b) {
        std::vector<bool> out;
        // Reads each entry's own switch, not whether its parents are active, so the result follows
        // the box's steps and nothing above them.
        for (const auto& entry : b->friends)
            out.push_back(entry && entry->gameObject().activeSelf());
        return out;
    }
    static float arrow(const FriendsPanelBoxUI* b) { return b->_expandButton->transform().localRotationZ(); }
    // Searches the boxes in order and returns the first entry for the user, or null if no box
    // lists one.
    FriendUI* entryOf(FriendsMainPanelUI* panel, const std::string& userId) {
        for (const auto& b : panel->_friendsBoxes)
            for (const auto& e : b->friends)
                if (e && e->getFriend()->userId == userId)
                    return e.get();
        return nullptr;
    }
    // Presses the yes-or-no popup's button `index` (0: yes).
    void answerPopup(std::size_t index) {
        // An ASSERT that fails here leaves only this helper, and the test that called it goes on.
        // The three frames after the press let the popup's answer take effect.
        MessageController* popup = messagePopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_GT(popup->OptionsButton.size(), index);
        popup->OptionsButton[index]->onClick.invoke();
        frames(3);
    }
};

TEST_F(FriendsPanelTest, BoxesListTheirKindSortedByNameOnlineWithPlaying) {
    // The records are given out of name order and with one of each kind and status, so the sorting
    // and the choice of box are both put to work. Xia, a recent opponent, is expected in none of
    // the five boxes.
    lists({person("1", "Cora", Type::FRIEND, Status::ONLINE), person("2", "Abel", Type::FRIEND, Status::PLAYING),
           person("3", "Bea", Type::FRIEND, Status::OFFLINE), person("4", "Dan", Type::FRIEND, Status::IDLE),
           person("5", "Eve", Type::FRIEND, Status::ONLINE), person("6", "Eve", Type::FRIEND, Status::ONLINE),
           person("7", "Zed", Type::RECEIVED, Status::NONE), person("8", "Yan", Type::SENT, Status::NONE),
           person("9", "Xia", Type::RECENT_PLAYED, Status::ONLINE)});
    FriendsMainPanelUI* panel = openPanel();
    struct Case {
        const char* box;
        std::vector<std::string> entries;
    };
    // Abel is PLAYING and still belongs to the online box, while IDLE has the "Away" box to
    // itself.
    const Case cases[] = {
        {"Online", {"Abel#2", "Cora#1", "Eve#5", "Eve#6"}},  // equal names keep list order
        {"Offline", {"Bea#3"}},
        {"Away", {"Dan#4"}},
        {"Received", {"Zed#7"}},
        {"Sent", {"Yan#8"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        FriendsPanelBoxUI* b = box(panel, c.box);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(names(b), c.entries);
        EXPECT_EQ(b->_countText->text(), std::to_string(c.entries.size()));
        // A box is filled while it is still shut: the entries and the count are there, but it is
        // not expanded and the arrow stands at 90 degrees.
        EXPECT_FALSE(b->_expanded);
        EXPECT_EQ(arrow(b), 90.f);
    }
}

TEST_F(FriendsPanelTest, EachEntryIsNamedAfterItsFriendSoThatAPathReachesIt) {
    // Two friends are both called Eve, so only the user id in the object's name can lead to the
    // right one.
    lists({person("5", "Eve", Type::FRIEND, Status::ONLINE), person("6", "Eve", Type::FRIEND, Status::ONLINE),
           person("7", "Zed", Type::RECEIVED, Status::NONE)});
    FriendsMainPanelUI* panel = openPanel();
    struct Case {
        const char* name;
        const char* box;
        const char* userId;
    };
    const Case cases[] = {
        {.name = "the first of two equal names", .box = "Online", .userId = "5"},
        {.name = "the second of two equal names", .box = "Online", .userId = "6"},
        {.name = "a request", .box = "Received", .userId = "7"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FriendsPanelBoxUI* b = box(panel, c.box);
        ASSERT_NE(b, nullptr);
        FriendUI* entry = entryOf(panel, c.userId);
        ASSERT_NE(entry, nullptr);
        // Compares addresses, so finding some other object with a fitting name is not enough.
        EXPECT_EQ(b->_contentFriends->find(std::string("Friends Entry ") + c.userId), &entry->gameObject());
    }
    // A refresh keeps each friend's entry, and its name with it.
    FriendUI* before = entryOf(panel, "6");
    // Eve 5 leaves the list and Eve 6 stays. Her entry must be the very object from before the
    // refresh, not a new one with the same name.
    lists({person("6", "Eve", Type::FRIEND, Status::ONLINE)});
    post(NotificationManager::FRIEND_STATE_UPDATED);
    frames(2);
    EXPECT_EQ(box(panel, "Online")->_contentFriends->find("Friends Entry 6"), &before->gameObject());
}

TEST_F(FriendsPanelTest, EveryButtonsCaptionIsReadableOnItsPlate) {
    lists({person("1", "Ann", Type::FRIEND, Status::ONLINE), person("2", "Bo", Type::RECEIVED)});
    FriendsMainPanelUI* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    int captions = 0;
    for (const auto* button : panel->gameObject().getComponentsInChildren<engine::Button>()) {
        const auto* plate = button->gameObject().getComponent<engine::Image>();
        const auto* caption = button->gameObject().getComponentInChildren<engine::Text>();
        // Buttons without a plate of their own or without any text have no pair of colours to
        // compare and are passed over.
        if (!plate || !caption || caption->text().empty())
            continue;
        SCOPED_TRACE(button->gameObject().name() + " \"" + caption->text() + "\"");
        ++captions;
        // 3:1 is the least the web's rules allow for large text such as these captions.
        EXPECT_GE(engine::contrastRatio(caption->color(), plate->color()), 3.0);
    }
    // A lower bound on the captions measured, without which the loop could skip every button and
    // still pass.
    EXPECT_GE(captions, 5);  // the close cross, add, delete, recruit and the boxes' arrows
}

TEST_F(FriendsPanelTest, ExpandingShowsEntriesOneByOneAndAnEmptyBoxStaysShut) {
    // No status is given, and the three friends still land in the online box, as the next check
    // shows.
    lists({person("1", "Ann", Type::FRIEND), person("2", "Bo", Type::FRIEND), person("3", "Cy", Type::FRIEND)});
    FriendsMainPanelUI* panel = openPanel();
    FriendsPanelBoxUI* online = box(panel, "Online");
    EXPECT_EQ(shown(online), (std::vector<bool>{false, false, false}));
    online->onClickExpandButton();
    EXPECT_TRUE(online->_expanded);
    EXPECT_EQ(arrow(online), 0.f);
    EXPECT_TRUE(online->_separator->activeSelf());
    // The task runs up to its first wait as soon as it starts, so Ann is visible before any time
    // has passed.
    EXPECT_EQ(shown(online), (std::vector<bool>{true, false, false}));
    // A step of 0.011 seconds is just longer than the 0.01 between two entries, so each step shows
    // exactly one more.
    world.engine.step(0.011);
    EXPECT_EQ(shown(online), (std::vector<bool>{true, true, false}));
    world.engine.step(0.011);
    EXPECT_EQ(shown(online), (std::vector<bool>{true, true, true}));
    online->onClickExpandButton();
    // The arrow and the separator change at once when collapsing; only the entries take their
    // time.
    EXPECT_EQ(arrow(online), 90.f);
    EXPECT_FALSE(online->_separator->activeSelf());
    // After the first entry, the other two need two waits of 0.01 seconds, so a tenth of a second
    // is more than enough.
    advance(0.1, 0.01);
    EXPECT_EQ(shown(online), (std::vector<bool>{false, false, false}));

    FriendsPanelBoxUI* sent = box(panel, "Sent");
    // checkCollapse answers true for a box without entries, so the click never gets as far as
    // turning the arrow.
    sent->onClickExpandButton();
    EXPECT_FALSE(sent->_expanded);
    EXPECT_EQ(arrow(sent), 90.f);
    EXPECT_EQ(sent->_countText->text(), "0");
}

TEST_F(FriendsPanelTest, DeleteModeAsksThenSendsByKindAndTheEntryGoesAtOnce) {
    struct Case {
        const char* name;
        Type type;
        const char* box;
        std::vector<std::string> frames;
    };
    // One case for each kind in the switch of confirmedDeleteFriend. The last expects no message
    // at all, only the entry's removal.
    const Case cases[] = {
        {"a friend is removed", Type::FRIEND, "Online", {"removeFriend"}},
        {"a received request is declined", Type::RECEIVED, "Received", {"rejectFriendRequest"}},
        {"a sent request is withdrawn", Type::SENT, "Sent", {"deleteFriendRequest"}},
        {"a recent opponent only leaves the box", Type::RECENT_PLAYED, "Sent", {}},
    };
    // The panel is opened once, before any list is set, so each case reaches it as a refresh.
    FriendsMainPanelUI* panel = openPanel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        lists({person("31", "Quill", c.type)});
        FriendsPanelBoxUI* b = box(panel, c.box);
        // Decides what the box lists at the next refresh. It changes something only in the last
        // case, where the "Sent" box is borrowed for recent opponents; the line after the loop
        // gives it back.
        b->_typeRequest = c.type;
        post(NotificationManager::FRIEND_STATE_UPDATED);
        // Called with its result dropped, so that the checks below are about the messages of this
        // case alone.
        sent();
        // Switches delete mode on, from None in the first case and from Normal in the later ones.
        // The same call at the end of the loop switches it off, or the next case would start the
        // wrong way round.
        panel->onClickDeleteMode();
        b->onClickExpandButton();
        // The list holds a single person, so index 0 is Quill's entry in every case.
        FriendUI* entry = b->friends.at(0).get();
        EXPECT_TRUE(entry->_cross->activeSelf());
        EXPECT_FALSE(entry->_frame->activeSelf());
        entry->onClick();
        frames(3);
        MessageController* popup = messagePopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->Title->text(), "friends_popup_remove_title");
        // The texts appear here as their keys, with the arguments in brackets, so this also shows
        // that the popup is given the friend's name.
        EXPECT_EQ(popup->Message->text(), "friends_popup_remove_body(Quill)");
        // Nothing goes before the answer.
        EXPECT_TRUE(sent().empty());
        EXPECT_EQ(b->friends.size(), 1u);
        answerPopup(0);
        // One press of yes sends the message and removes the entry. That was the box's last one,
        // so the count falls to 0 and the box shuts itself.
        EXPECT_EQ(sent(), c.frames);
        EXPECT_TRUE(b->friends.empty());
        EXPECT_EQ(b->_countText->text(), "0");
        EXPECT_FALSE(b->_expanded);
        EXPECT_EQ(arrow(b), 90.f);
        panel->onClickDeleteMode();
        EXPECT_EQ(panel->_state, FriendsPanelState::Normal);
    }
    box(panel, "Sent")->_typeRequest = Type::SENT;
}

TEST_F(FriendsPanelTest, CancellingTheRemovalKeepsTheEntry) {
    lists({person("1", "Ann", Type::FRIEND)});
    FriendsMainPanelUI* panel = openPanel();
    panel->onClickDeleteMode();
    // The box is still shut here. onClick is called on the entry directly, so it need not be
    // visible.
    box(panel, "Online")->friends.at(0)->onClick();
    frames(3);
    // Button 1 is cancel, whose callback in the box is empty: no message goes out and the entry is
    // left alone.
    answerPopup(1);
    EXPECT_TRUE(sent().empty());
    EXPECT_EQ(box(panel, "Online")->friends.size(), 1u);
}

TEST_F(FriendsPanelTest, TheStateTextShowsOnlyForFriendsWithAStatus) {
    // The two requests have the status ONLINE on purpose. Their hidden text then comes from their
    // kind and not from a missing status.
    lists({person("1", "On", Type::FRIEND, Status::ONLINE), person("2", "Play", Type::FRIEND, Status::PLAYING),
           person("3", "Off", Type::FRIEND, Status::OFFLINE), person("4", "Req", Type::RECEIVED, Status::ONLINE),
           person("5", "Out", Type::SENT, Status::ONLINE)});
    FriendsMainPanelUI* panel = openPanel();
    struct Case {
        const char* id;
        const char* text;  // null: hidden
    };
    const Case cases[] = {{"1", "friend_state_ONLINE"}, {"2", "friend_state_PLAYING"},
                          {"3", "friend_state_OFFLINE"}, {"4", nullptr}, {"5", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        FriendUI* entry = entryOf(panel, c.id);
        ASSERT_NE(entry, nullptr);
        // The expected text doubles as the expected visibility: null means that the text object
        // must be inactive.
        EXPECT_EQ(entry->_stateText->gameObject().activeSelf(), c.text != nullptr);
        if (c.text) {
            EXPECT_EQ(entry->_stateText->text(), c.text);
        }
    }
}

TEST_F(FriendsPanelTest, SelectingOpensTheRightSubPanel) {
    lists({person("1", "Pal", Type::FRIEND), person("2", "Asker", Type::RECEIVED),
           person("3", "Asked", Type::SENT), person("4", "Other", Type::RECEIVED)});
    FriendsMainPanelUI* panel = openPanel();
    // A sent request has nothing to open, so both shared sub-panels stay closed.
    entryOf(panel, "3")->onClick();
    EXPECT_FALSE(panel->_challengeFriendPanel->isShowing());
    EXPECT_FALSE(panel->_addFriendsPanel->isShowing());

    // A click on a friend in normal mode goes through showChallengePanel, which hands the friend's
    // record to the panel.
    entryOf(panel, "1")->onClick();
    EXPECT_TRUE(panel->_challengeFriendPanel->isShowing());
    EXPECT_EQ(panel->_challengeFriendPanel->_nameText->text(), "Pal");

    // A received request opens a panel of its own, and the challenge panel of the friend before it
    // has to make way.
    FriendUI* asker = entryOf(panel, "2");
    asker->onClick();
    EXPECT_TRUE(asker->_friendsRequest->isShowing());
    EXPECT_EQ(asker->_friendsRequest->_nameText->text(), "Asker");
    // The challenge panel closes with an animation, so its object stays active for a moment after
    // the click. Half a second is enough for it to be switched off.
    advance(0.5);
    EXPECT_FALSE(panel->_challengeFriendPanel->gameObject().activeSelf());

    // Another selection closes the request panel of the one before.
    entryOf(panel, "4")->onClick();
    EXPECT_FALSE(asker->_friendsRequest->isShowing());
    EXPECT_TRUE(entryOf(panel, "4")->_friendsRequest->isShowing());
}

TEST_F(FriendsPanelTest, AcceptingARequestSendsItAndTakesTheEntryOut) {
    lists({person("2", "Asker", Type::RECEIVED)});
    FriendsMainPanelUI* panel = openPanel();
    FriendUI* asker = entryOf(panel, "2");
    // Accept sits on the request's own panel, which opens only when the entry is selected.
    asker->onClick();
    click(child(&asker->_friendsRequest->gameObject(), "Accept"));
    const auto frames = sentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].value("message", ""), "acceptFriendRequest");
    // The message names the request by its own id, here "fr-2", and not by the user id "2".
    EXPECT_EQ(frames[0].value("requestId", ""), "fr-2");
    // The entry leaves the box and the request leaves the session's list together, so a later
    // refresh has no record to bring it back from.
    EXPECT_TRUE(box(panel, "Received")->friends.empty());
    EXPECT_TRUE(SocialFriendsManager::getFriends(Type::RECEIVED).empty());
}

TEST_F(FriendsPanelTest, ARequestsPanelIsShownAndClickedBesideTheListThatWouldClipIt) {
    lists({person("2", "Asker", Type::RECEIVED), person("3", "Pal", Type::FRIEND, Status::ONLINE)});
    FriendsMainPanelUI* panel = openPanel();
    // The box is opened and given a second to come to rest, so that the positions measured next no
    // longer move.
    box(panel, "Received")->setExpanded(true);
    advance(1.0);
    FriendUI* asker = entryOf(panel, "2");
    asker->onClick();
    frames(2);
    // Measures the panel relative to its entry. The entry itself may move, so its place on the
    // screen would be no use for comparing.
    const auto beside = [&] {
        return asker->_friendsRequest->gameObject().transform().position() - asker->transform().position();
    };
    const engine::Vector3 offset = beside();
    // The online box opens above the requests and moves them down: the panel follows its entry.
    entryOf(panel, "3")->onClick();
    box(panel, "Online")->setExpanded(true);
    advance(1.0);
    // Selecting Pal released the request and closed its panel, so the request is clicked again to
    // open the panel at the entry's new place.
    asker->onClick();
    frames(2);
    EXPECT_EQ(beside(), offset);
    engine::GameObject* accept = child(&asker->_friendsRequest->gameObject(), "Accept");
    ASSERT_NE(accept, nullptr);
    engine::Rect at;
    ASSERT_TRUE(world.engine.canvases().screenRectOf(*accept, at));
    // Asks what lies under the centre of the button, with the front hit first. The button's child,
    // such as its caption, may be in front, so a hit whose parent is Accept counts as well.
    const auto hits = world.driver.hitsAt(at.center());
    ASSERT_FALSE(hits.empty()) << "nothing answers a click on Accept";
    EXPECT_TRUE(hits.front() == accept || hits.front()->parent() == accept) << hits.front()->name();
    // The accepted entry leaves the list (the click's own frames) and takes its panel along.
    engine::Ref<engine::GameObject> request(accept->parent());
    engine::Ref<FriendUI> entry(asker);
    // Clicks at the point on the screen instead of calling the handler, so the hit test above and
    // the click take the same way.
    world.driver.clickAt(at.center());
    const auto sent = sentFrames();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].value("message", ""), "acceptFriendRequest");
    frames(1);
    EXPECT_FALSE(entry);
    EXPECT_FALSE(request) << "went with its entry";
}

TEST_F(FriendsPanelTest, EscapeClosesTheInnermostPartFirst) {
    lists({person("1", "Pal", Type::FRIEND), person("2", "Asker", Type::RECEIVED)});
    FriendsMainPanelUI* panel = openPanel();
    int hides = 0;
    // Counts how often the overlay reports itself hidden. The callback refers to the local hides,
    // so it must be removed before the test ends.
    NotificationCallback counter([&hides] { ++hides; });
    NotificationManager::Instance()->addObserver(NotificationManager::FRIEND_HIDE_PANEL, counter);

    // The three parts are opened and closed one after another, and each time a single Escape must
    // leave the overlay standing.
    panel->onClickShowAddFriendsPanel();
    pressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(panel->_addFriendsPanel->isShowing());
    EXPECT_TRUE(panel->isShowing());

    entryOf(panel, "1")->onClick();
    pressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(panel->_challengeFriendPanel->isShowing());
    EXPECT_TRUE(panel->isShowing());

    FriendUI* asker = entryOf(panel, "2");
    asker->onClick();
    // Neither shared sub-panel is open at this point, so the key reaches the selected entry, which
    // closes its request panel.
    pressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(asker->_friendsRequest->isShowing());
    EXPECT_TRUE(panel->isShowing());
    // Closing an inner part is not hiding the overlay, so nothing has been posted after three
    // presses.
    EXPECT_EQ(hides, 0);

    // With no part left open, the fourth press hides the overlay. isShowing changes at once, but
    // the object goes inactive only after the animation.
    pressKey(engine::KeyCode::Escape);
    EXPECT_FALSE(panel->isShowing());
    advance(0.5);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(hides, 1);
    NotificationManager::Instance()->removeObserver(NotificationManager::FRIEND_HIDE_PANEL, counter);
}

TEST_F(FriendsPanelTest, ARefreshWhileHiddenWaitsForTheNextShowing) {
    lists({person("1", "Ann", Type::FRIEND)});
    FriendsMainPanelUI* panel = openPanel();
    MenuHooks::current().showFriendsPanel(false);
    // The refresh waits only while the object is inactive. During the closing animation it is
    // still active, and a change would be applied straight away.
    advance(0.5);
    ASSERT_FALSE(panel->gameObject().activeSelf());
    SocialFriendsManager::addFriend(person("2", "Bo", Type::FRIEND), Type::FRIEND);
    // Posted twice, which must come to the same as once: the flag is set and the box keeps its old
    // entries.
    post(NotificationManager::FRIEND_STATE_UPDATED);
    post(NotificationManager::FRIEND_STATE_UPDATED);
    EXPECT_TRUE(panel->_toUpdateFriends);
    EXPECT_EQ(names(box(panel, "Online")), std::vector<std::string>{"Ann#1"});
    // Showing the panel makes it active again, and onEnable then applies the waiting refresh and
    // clears the flag.
    MenuHooks::current().showFriendsPanel(true);
    frames(2);
    EXPECT_FALSE(panel->_toUpdateFriends);
    EXPECT_EQ(names(box(panel, "Online")), (std::vector<std::string>{"Ann#1", "Bo#2"}));
}

TEST_F(FriendsPanelTest, ARefreshShowsFriendsStillListedOnTheirEntriesInTheNewOrder) {
    lists({person("1", "Ann", Type::FRIEND, Status::ONLINE),
           person("2", "Bo", Type::FRIEND, Status::ONLINE),
           person("3", "Cy", Type::FRIEND, Status::ONLINE),
           person("7", "Zed", Type::RECEIVED, Status::NONE)});
    FriendsMainPanelUI* panel = openPanel();
    FriendsPanelBoxUI* online = box(panel, "Online");
    // The box is open before the refresh, so that new entries can be checked for being visible as
    // well as listed.
    online->setExpanded(true);
    advance(0.1, 0.01);
    // Refs, so that the entry of Cy, who is about to leave the list, can be asked whether it still
    // exists.
    const engine::Ref<FriendUI> ann(entryOf(panel, "1")), bo(entryOf(panel, "2")),
        cy(entryOf(panel, "3"));
    // New records for the same users: one renamed, one now playing, one gone, one new, and the
    // request now a friend.
    lists({person("1", "Ann", Type::FRIEND, Status::PLAYING),
           person("2", "Al", Type::FRIEND, Status::ONLINE),
           person("4", "Dee", Type::FRIEND, Status::ONLINE),
           person("7", "Zed", Type::FRIEND, Status::ONLINE)});
    post(NotificationManager::FRIEND_STATE_UPDATED);
    frames(2);
    // Al, once Bo, moves ahead of Ann because the sort uses the new name, while his entry is found
    // by the id 2, which has not changed.
    EXPECT_EQ(names(online), (std::vector<std::string>{"Al#2", "Ann#1", "Dee#4", "Zed#7"}));
    EXPECT_EQ(online->_countText->text(), "4");
    EXPECT_EQ(online->friends[0].get(), bo.get()) << "Bo's entry shows him under his new name";
    EXPECT_EQ(online->friends[1].get(), ann.get());
    EXPECT_EQ(ann->_stateText->text(), "friend_state_PLAYING");
    EXPECT_EQ(ann->getFriend()->getStatus(), Status::PLAYING);
    EXPECT_EQ(cy.get(), nullptr) << "a friend no longer listed loses the entry";
    // Dee's and Zed's new entries are visible at once; the step-by-step showing belongs to a click
    // on the arrow and not to a refresh.
    EXPECT_EQ(shown(online), (std::vector<bool>{true, true, true, true}));
    std::vector<engine::GameObject*> order;
    // Objects marked destroyed may still be among the children, so they are left out before the
    // order is compared.
    for (engine::GameObject* child : online->_contentFriends->children())
        if (!child->isDestroyed())
            order.push_back(child);
    ASSERT_EQ(order.size(), 4u);
    // The order of the children decides the layout, so it must match the list entry for entry.
    for (std::size_t i = 0; i < order.size(); ++i)
        EXPECT_EQ(order[i], &online->friends[i]->gameObject()) << "laid out in list order, " << i;
    EXPECT_TRUE(box(panel, "Received")->friends.empty()) << "the accepted request left its box";
}

TEST_F(FriendsPanelTest, TheUserCardShowsTheIdAndFollowsOnlyTheOwnNickname) {
    FriendsMainPanelUI* panel = openPanel();
    FriendsUserUI* own = panel->_friendUser.get();
    EXPECT_EQ(own->_nameText->text(), "Morwen");
    EXPECT_EQ(own->_userIdText->text(), "ID: 4242");

    // A second card is built by hand for a friend, to see that the two cards answer the same
    // notification differently.
    engine::GameObject* card = engine::UiFactory::object("FriendCard", world.canvas);
    auto* other = card->addComponent<FriendsUserUI>();
    other->_nameText = engine::UiFactory::text("Name", card, "");
    other->_userIdText = engine::UiFactory::text("Id", card, "");
    // getProfileFriend is given a plain pointer, so pal is held here until the end of the test.
    const auto pal = person("77", "Pal", Type::FRIEND);
    other->init(ProfilesManager::getProfileFriend(pal.get()));
    EXPECT_EQ(other->_userIdText->text(), "ID: 77");
    DataStore::session().GetData<User>()->setNickName("Morwen the Bold");
    // The notification carries no name or user. The own card reads the new nickname, and the
    // friend's card must keep "Pal".
    post(NotificationManager::UPDATED_NAME_USER);
    EXPECT_EQ(own->_nameText->text(), "Morwen the Bold");
    EXPECT_EQ(other->_nameText->text(), "Pal");
}

TEST_F(FriendsPanelTest, ANameFromTheServerNeverOpensATag) {
    // A name that is itself markup: shown unchanged in a rich text, it would colour the word and
    // hide the tags.
    const std::string raw = "<color=red>Bold</color>";
    engine::Text* plain = engine::UiFactory::text("Plain", world.canvas, "");
    plain->setSupportRichText(false);
    engine::Text* rich = engine::UiFactory::text("Rich", world.canvas, "");
    rich->setSupportRichText(true);
    setServerName(plain, raw);
    setServerName(rich, raw);
    // Without rich text no tags are read, so the name stays exactly as it came; escaping it would
    // only add characters that the player sees.
    EXPECT_EQ(plain->text(), raw);
    // Makes sure that escaping really changed this name. The next check alone would also pass if
    // escape returned its input as it was.
    EXPECT_NE(rich->text(), raw);
    EXPECT_EQ(rich->text(), engine::RichText::escape(raw));
}

}  // namespace
}  // namespace qm
