// The profile popups and the badge grid: the player's own profile chooses the badge every avatar
// shows, a friend's is read-only.
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "market/buying/buy_button_champion.h"
#include "ui/show_asc_img.h"
#include "modes/social/view/badge_controller.h"
#include "modes/social/view/badges_panel_ui.h"
#include "modes/social/view/friend_challenge_panel_ui.h"
#include "modes/social/view/friends_main_panel_ui.h"
#include "modes/social/view/friends_user_ui.h"
#include "modes/social/view/player_avatar_ui.h"
#include "modes/social/view/profile_button.h"
#include "modes/social/view/profile_controller.h"
#include "modes/social/view/profiles_manager.h"
#include "modes/social/view/social_view_test_fixture.h"
#include "progression/view/ranks/rank_icon_ui.h"
#include "progression/view/ranks/rank_view_templates.h"

namespace qm {
namespace {

using nlohmann::json;

// Opens the popups through the real menu manager and records two effects of choosing a badge: the
// requests sent to the backend and the notifications posted.
class ProfilesTest : public testing::SocialViewTest {
  protected:
    ProfileController* openOwn() {
        manager().goToDialog<ProfileController>(ViewType::PROFILE, [](ProfileController* popup) {
            if (popup)
                popup->init(ProfilesManager::getProfileUser());
        });
        // The frames give the popup time to open before it is looked up.
        frames(3);
        return top<ProfileController>(ViewType::PROFILE);
    }
    ProfileController* openFriend(const FriendData& friendData) {
        manager().goToDialog<ProfileController>(ViewType::PROFILE_FRIEND,
                                                [friendData](ProfileController* popup) {
                                                    if (popup)
                                                        popup->init(friendData);
                                                });
        frames(3);
        return top<ProfileController>(ViewType::PROFILE_FRIEND);
    }
    // Gives null when nothing is open or another kind of popup is on top, so a non-null result
    // also proves which popup the player sees.
    template <class T>
    T* top(ViewType type) {
        engine::GameObject* popup = manager().getTopPopup();
        return popup && manager().getTopPopupType() == type ? popup->getComponent<T>() : nullptr;
    }
    // Finds a grid entry by its cosmetic id; null when the grid has none.
    static BadgeUI* badge(ProfileController* p, const std::string& id) {
        for (const auto& b : p->_badgePanel->_badges)
            if (b && b->badge->idString == id)
                return b.get();
        return nullptr;
    }
    // The badge ids the backend was told, in order.
    std::vector<json> badgeRequests() {
        std::vector<json> out;
        // Reading uses up the sent frames, so each call returns only the requests made since the
        // one before. The tests rely on this to count one step at a time.
        for (const auto& frame : sentFrames())
            if (frame.value("message", "") == "backendMessage" &&
                frame["content"].value("message", "") == "setFavoriteBadge")
                out.push_back(frame["content"]);
        return out;
    }
    int badgePosts = 0;
    // Kept as a member because the same callback object is needed to add the observer and to
    // remove it again.
    NotificationCallback countPosts{[this] { ++badgePosts; }};
    void SetUp() override {
        SocialViewTest::SetUp();
        NotificationManager::Instance()->addObserver(NotificationManager::UPDATE_SELECTED_BADGE, countPosts);
    }
    void TearDown() override {
        // Removed before the base fixture is torn down, the reverse of the order in SetUp.
        NotificationManager::Instance()->removeObserver(NotificationManager::UPDATE_SELECTED_BADGE, countPosts);
        SocialViewTest::TearDown();
    }
};

TEST_F(ProfilesTest, OpeningTheOwnProfileChoosesTheCurrentBadgeAgainEveryTime) {
    cosmetics("badge_owl");
    // The second round shows that the choice is repeated on a new opening and not only made the
    // first time.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        ProfileController* own = openOwn();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->_title->text(), "profile_title_select_badge");
        EXPECT_EQ(own->_badgePanel->selected(), badge(own, "badge_owl"));
        EXPECT_TRUE(badge(own, "badge_owl")->isSelected());
        const auto requests = badgeRequests();
        // One request per round, as the previous round's was already read, whereas badgePosts is
        // never reset and so equals the number of openings: 1, then 2.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].value("badgeId", ""), "badge_owl");
        EXPECT_FALSE(requests[0].contains("id"));
        EXPECT_EQ(badgePosts, opening);
        // Closing everything makes the next round open a new popup.
        manager().removeAllPopups(true);
        frames(3);
    }
}

TEST_F(ProfilesTest, AnOwnedBadgeBecomesTheAvatarsALockedOneOpensItsPopup) {
    cosmetics("badge_owl");
    MenuHooks::current().showProfileButton(true);
    ProfileController* own = openOwn();
    ASSERT_NE(own, nullptr);
    // Discards the request sent by the opening itself, so the count after the click covers the
    // click alone.
    badgeRequests();
    badge(own, "badge_default")->onClick();
    EXPECT_EQ(own->_badgePanel->selected(), badge(own, "badge_default"));
    EXPECT_FALSE(badge(own, "badge_owl")->isSelected());
    EXPECT_EQ(DataStore::session().GetData<UserInventory>()->favoriteBadge, "badge_default");
    EXPECT_EQ(badgeRequests().size(), 1u);
    // The avatar on the profile's own card must follow the choice while the popup stays open.
    EXPECT_EQ(own->_friendUI->_avatar->shownBadge(), "badge_default");

    struct Case {
        const char* id;
        bool buy;
        const char* locked;  // the unlock text, when it cannot be bought
    };
    // Two kinds of locked badge: badge_dragon can be bought, so its popup shows the buy button and
    // hides the locked text; badge_crown can't, so the two are swapped.
    const Case cases[] = {{"badge_dragon", true, nullptr}, {"badge_crown", false, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        BadgeUI* locked = badge(own, c.id);
        ASSERT_TRUE(locked->isLocked());
        EXPECT_TRUE(locked->_lock->activeSelf());
        locked->onClick();
        frames(3);
        auto* popup = top<BadgeController>(ViewType::BADGE);
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->_badgeUI->badge->idString, c.id);
        EXPECT_EQ(popup->_buyButton->gameObject().activeSelf(), c.buy);
        EXPECT_EQ(popup->_lockedText->gameObject().activeSelf(), !c.buy);
        // A click on a locked badge leaves the earlier selection in place and sends no request.
        EXPECT_EQ(own->_badgePanel->selected(), badge(own, "badge_default"));
        EXPECT_TRUE(badgeRequests().empty());
        // Closes the badge popup so that the next case starts from the profile again.
        popup->onClickExit();
        frames(3);
    }
}

TEST_F(ProfilesTest, ALockedCurrentBadgeOpensItsPopupAndSendsNothing) {
    cosmetics("badge_crown");
    // The result is ignored on purpose: selecting the locked current badge puts the badge popup on
    // top, so a lookup for the profile finds nothing.
    openOwn();
    EXPECT_NE(top<BadgeController>(ViewType::BADGE), nullptr);
    EXPECT_TRUE(badgeRequests().empty());
    // Opening a locked badge's popup is not a choice, so no notification is posted either.
    EXPECT_EQ(badgePosts, 0);
}

TEST_F(ProfilesTest, AFriendsProfileIsReadOnlyAndShowsTheRankWhileArenasAreLocked) {
    // The id is not decimal text, so parseUserId turns it into 0 and the card reads "ID: 0".
    auto pal = person("not-a-number", "Pal", Type::FRIEND, Status::ONLINE, "badge_dragon");
    pal->stats = std::make_shared<UserStats>();
    pal->stats->maxAscension = 3;
    ProfileController* profile = openFriend(*pal);
    ASSERT_NE(profile, nullptr);
    EXPECT_EQ(profile->_title->text(), "profile_title");
    EXPECT_EQ(profile->_friendUI->_userIdText->text(), "ID: 0");
    EXPECT_EQ(profile->_friendUI->_avatar->shownBadge(), "badge_dragon");
    // The arenas are locked for this player, as the own profile at the end of the test shows, yet
    // a friend's rank is visible.
    EXPECT_TRUE(profile->_rankContainer->activeSelf());
    EXPECT_FALSE(profile->_lockedRank->activeSelf());
    EXPECT_EQ(profile->ascensionIcon->shownLevel(), 3);
    EXPECT_FALSE(profile->_editNameButton->activeSelf());
    EXPECT_FALSE(profile->_editNameBuyButton->activeSelf());
    // The friend's badge appears on the avatar but is not selected in the grid, since selecting is
    // what sends a request.
    EXPECT_EQ(profile->_badgePanel->selected(), nullptr);
    for (const auto& b : profile->_badgePanel->_badges) {
        SCOPED_TRACE(b->badge->idString);
        // The buttons themselves are disabled, for locked and owned badges alike.
        EXPECT_FALSE(b->_button->interactable);
        // Locks follow the player's own collection.
        EXPECT_EQ(b->_lock->activeSelf(), b->badge->idString != "badge_default" && b->badge->idString != "badge_owl");
    }
    EXPECT_TRUE(badgeRequests().empty());

    // The own profile hides the rank while arenas are locked.
    manager().removeAllPopups(true);
    frames(3);
    // Same player and same lock state, so the difference comes only from whose profile it is.
    ProfileController* own = openOwn();
    EXPECT_FALSE(own->_rankContainer->activeSelf());
    EXPECT_TRUE(own->_lockedRank->activeSelf());
}

TEST_F(ProfilesTest, TheRankIconIsTheRankOfTheBestPointsWithoutRollOver) {
    // Three ranks with adjoining point ranges. 150 lies in 100 to 249, which gives order 2 and the
    // silver icon; 0 is the lower edge of bronze, and 480 lies in gold.
    setList("ArenaRank", R"([
        {"idString": "r1", "name": "Bronze", "order": 1, "rpFrom": 0, "rpTo": 99},
        {"idString": "r2", "name": "Silver", "order": 2, "rpFrom": 100, "rpTo": 249},
        {"idString": "r3", "name": "Gold", "order": 3, "rpFrom": 250, "rpTo": 499}])");
    registerRankViewTemplates();
    const struct {
        int points;
        const char* icon;
    } cases[] = {{150, "icon_rank_silver(Clone)"}, {0, "icon_rank_bronze(Clone)"},
                 {480, "icon_rank_gold(Clone)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        auto pal = person("77", "Pal", Type::FRIEND, Status::ONLINE, "badge_dragon");
        pal->stats = std::make_shared<UserStats>();
        // Points go in here, as in a friend's list entry; getProfileFriend turns them into the
        // rank order that the icon is given.
        pal->stats->maxArenaRank = c.points;
        ProfileController* profile = openFriend(*pal);
        ASSERT_NE(profile, nullptr);
        // Extra frames let the icon's children settle before they are counted.
        frames(2);
        const auto icons = profile->_rankIcon->icon->children();
        ASSERT_EQ(icons.size(), 1u) << "one icon per profile";
        EXPECT_EQ(icons.front()->name(), c.icon);
        const auto* roll = icons.front()->getComponent<RankUIRollOver>();
        // The component must exist but be disabled, so a missing one fails here instead of passing
        // as having no roll-over.
        ASSERT_NE(roll, nullptr);
        EXPECT_FALSE(roll->enabled()) << "the profile's icon has no roll-over";
        manager().removeAllPopups(true);
        frames(3);
    }
}

TEST_F(ProfilesTest, TheEditNameButtonsFollowTheAccountAndTheFreeChange) {
    struct Case {
        const char* name;
        const char* mail;
        int changes;
        bool free, paid;
    };
    // The empty mail makes the account a guest, and its counter of 0 would otherwise earn the free
    // button. The other two rows differ only in the counter, which moves the player from the free
    // button to the paid one.
    const Case cases[] = {
        {"a guest never", "", 0, false, false},
        {"the first change is free", "a@b.c", 0, true, false},
        {"later ones are paid", "a@b.c", 1, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn("Morwen", c.mail);
        // Set before the popup opens, because init reads the counter while it fills the popup.
        DataStore::session().GetData<User>()->nickNameChangeCounter = c.changes;
        ProfileController* own = openOwn();
        ASSERT_NE(own, nullptr);
        EXPECT_EQ(own->_editNameButton->activeSelf(), c.free);
        EXPECT_EQ(own->_editNameBuyButton->activeSelf(), c.paid);
        manager().removeAllPopups(true);
        frames(3);
    }
}

TEST_F(ProfilesTest, AvatarsShowTheDefaultBadgeForAnUnknownIdAndRecolourOnlyOnAChange) {
    engine::GameObject* holder = engine::UiFactory::object("Avatar", world.canvas);
    auto* avatar = holder->addComponent<PlayerAvatarUI>();
    avatar->_statusContainer = engine::UiFactory::object("Status", holder);
    avatar->_statusImage = engine::UiFactory::image("Dot", avatar->_statusContainer.get());
    const engine::Color online{0.f, 1.f, 0.f, 1.f}, idle{1.f, 1.f, 0.f, 1.f};
    avatar->colorState = {{Status::ONLINE, online}, {Status::IDLE, idle}};
    // No cosmetic has this id, so the avatar falls back to the default badge.
    avatar->setFriend(*person("1", "Pal", Type::FRIEND, Status::ONLINE, "badge_nowhere"));
    EXPECT_EQ(avatar->shownBadge(), "badge_default");
    EXPECT_TRUE(avatar->_statusContainer->activeSelf());
    EXPECT_EQ(avatar->_statusImage->color(), online);
    // White is neither status colour, so it works as a marker: it survives only if the next update
    // leaves the image alone.
    avatar->_statusImage->setColor(engine::Color::white());
    avatar->updateState(*person("1", "Pal", Type::FRIEND, Status::ONLINE));
    EXPECT_EQ(avatar->_statusImage->color(), engine::Color::white());  // same status: untouched
    // A real change of status, so the marker is replaced by the colour mapped to IDLE.
    avatar->updateState(*person("1", "Pal", Type::FRIEND, Status::IDLE));
    EXPECT_EQ(avatar->_statusImage->color(), idle);
    // The status dot belongs to accepted friends: a SENT entry hides it even while ONLINE.
    avatar->updateState(*person("1", "Pal", Type::SENT, Status::ONLINE));
    EXPECT_FALSE(avatar->_statusContainer->activeSelf());
}

TEST_F(ProfilesTest, AnAvatarNobodySetShowsTheDefaultBadgeFromItsFirstFrame) {
    engine::GameObject* holder = engine::UiFactory::object("Avatar", world.canvas);
    auto* avatar = holder->addComponent<PlayerAvatarUI>();
    avatar->_avatar = holder->addComponent<engine::Image>();
    // Adding the component chooses no badge yet; the default arrives with the first frame, without
    // any call to setFriend.
    EXPECT_EQ(avatar->shownBadge(), "");
    frames(1);
    EXPECT_EQ(avatar->shownBadge(), "badge_default");
}

TEST_F(ProfilesTest, TheProfileCarriesTheBestChampionAndANameCutAtEighteen) {
    struct Case {
        std::string name;
        std::string shown;
    };
    // The 17-character name stays whole. The one with 18 is cut to its first 15 characters plus
    // three dots, which is 18 again.
    const Case cases[] = {{"Seventeen_letters", "Seventeen_letters"}, {"Eighteen_letters_x", "Eighteen_letter..."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        signIn(c.name, "a@b.c");
        EXPECT_EQ(ProfilesManager::getProfileUser()->userName, c.shown);
        // The player's name and a friend's pass through separate builders, so both are checked for
        // the same cut.
        EXPECT_EQ(ProfilesManager::getProfileFriend(person("3", c.name, Type::FRIEND).get())->userName, c.shown);
    }
    EXPECT_EQ(ProfilesManager::getProfileUser()->userId, kUserId);
    // A large id must survive the conversion from text unchanged.
    EXPECT_EQ(ProfilesManager::getProfileFriend(person("999999999", "Big", Type::FRIEND).get())->userId, 999999999);
    // A null friend gives a usable empty profile, not a null pointer.
    EXPECT_EQ(ProfilesManager::getProfileFriend(nullptr)->userName, "");
}

}  // namespace
}  // namespace qm
