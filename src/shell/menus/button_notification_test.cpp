/*
 * Runs the badge components on real game objects, with the records, hooks and offer definitions
 * each test needs placed in the session and the services. The fixture's build() creates a badge
 * under an inactive root, fills in its references and then activates it, so awake() sees a
 * complete component. Tests of the polling badges change a record and run a frame; tests of the
 * icon and the strip mostly change state through calls that notify, and expect the result without
 * a frame.
 */
#include "shell/menus/button_notification.h"

#include "core/content/user_progress.h"
#include "core/services/data_store.h"
#include "core/services/notification_manager.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"
#include "shell/features_activator.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/menus_test_fixture.h"
#include "shell/rate_game_manager.h"
#include "ui/ui_hooks.h"

namespace qm::testing {
namespace {

// An offer definition in which the purchase limit is the one value the tests vary.
struct Terms : OfferTerms {
    explicit Terms(int max) : max_(max) {}
    int maxPurchases() const override { return max_; }
    const Reward* reward() const override { return nullptr; }
    bool hasMonetization() const override { return true; }
    int max_;
};

class BadgeTest : public MenusTest {
  protected:
    // Starts without pending actions, offers or progression. The tests go on filling the list in
    // `status` after it is handed to the session, so the badge rules see later offers without
    // another update.
    void SetUp() override {
        MenusTest::SetUp();
        PendingActionsManager::init();
        catalogue = std::make_shared<SimpleItemCatalogue>();
        UserServices::setItems(catalogue);
        status = std::make_shared<UserLoginStatus>();
        status->monetizationPacks = std::make_shared<JsonList<UserMonetizationPack>>();
        DataStore::session().UpdateOrAddData(status);
    }
    // The services and the pending actions are put back before the base fixture is torn down, so
    // nothing set here reaches the next test.
    void TearDown() override {
        UserServices::restoreDefaults();
        PendingActionsManager::init();
        MenusTest::TearDown();
    }
    // Replaces the whole progression: hints from an earlier call are gone unless they are listed
    // again.
    void viewHints(std::vector<std::string> hints) {
        auto progression = std::make_shared<UserTutorialProgression>();
        progression->checkpoint = 7;
        progression->hints = std::move(hints);
        DataStore::session().UpdateOrAddData(progression);
    }
    // An offer record; max < 0: its definition is unknown.
    void addOffer(std::string id, std::int64_t expiresOn, int purchased, int max) {
        // With a negative limit the id is left out of the catalogue, while the user's record below
        // still names it.
        if (max >= 0)
            catalogue->addOffer(id, std::make_shared<Terms>(max));
        auto record = std::make_shared<UserMonetizationPack>();
        record->monetizationPackId = id;
        record->expiresOn = expiresOn;
        record->purchased = purchased;
        status->monetizationPacks->push_back(record);
    }
    // A badge component under an inactive root with a badge object (and a timer for the shop).
    template <class T>
    T* build(std::string hint = {}) {
        // The root is inactive while the fields are filled in: ButtonShopNotification::awake()
        // looks once for its timer, and one assigned after that would be ignored.
        auto* root = world.engine.createObject("Button", world.canvas);
        root->setActive(false);
        auto* badge = root->addComponent<T>();
        badge->container = world.engine.createObject("Badge", root);
        badge->idHint = std::move(hint);
        // Tested at compile time, because the other badge types have no notificationTimer member.
        if constexpr (std::is_same_v<T, ButtonShopNotification>)
            badge->notificationTimer = world.engine.createObject("Timer", root);
        root->setActive(true);
        frame();
        return badge;
    }

    std::shared_ptr<SimpleItemCatalogue> catalogue;
    std::shared_ptr<UserLoginStatus> status;
};

// The "arena" badge is the one that changes: viewing its hint hides it on the next frame, while
// the collection badge, whose hint is built in, stays on.
TEST_F(BadgeTest, HintBadgesShowWhileTheHintIsNotViewed) {
    auto* none = build<ButtonNotification>();
    auto* arena = build<ButtonNotification>("arena");
    auto* collection = build<ButtonCollectionNotification>();
    EXPECT_FALSE(none->container->activeSelf()) << "no hint id: hidden";
    EXPECT_TRUE(arena->container->activeSelf()) << "no progression: not viewed";
    EXPECT_TRUE(collection->container->activeSelf());

    viewHints({"arena"});
    frame();
    EXPECT_FALSE(arena->container->activeSelf()) << "re-evaluated every frame";
    EXPECT_TRUE(collection->container->activeSelf());
}

// One badge goes through all the cases in turn, so each case also checks the change from the one
// before. For example, the timer left on by "maximum 0 counts as buyable" has to go off for
// "bought out".
TEST_F(BadgeTest, TheShopShowsTheTimerOnlyOnceTheMarketHintIsViewed) {
    struct Case {
        const char* name;
        bool hintViewed;
        std::int64_t expiresOn;
        int purchased, max;
        bool special;
        bool badge, timer;
    };
    // With a limit of 1, 0 purchases leave the offer buyable and 1 does not; with a limit of 0,
    // even 9 purchases do. In the first case the offer could be bought too, but the unviewed
    // market hint keeps the timer off and the hint badge on.
    const Case cases[] = {
        {.name = "market hint not viewed",
         .hintViewed = false,
         .expiresOn = 5,
         .purchased = 0,
         .max = 1,
         .special = false,
         .badge = true,
         .timer = false},
        {.name = "expiring and buyable",
         .hintViewed = true,
         .expiresOn = 5,
         .purchased = 0,
         .max = 1,
         .special = false,
         .badge = false,
         .timer = true},
        {.name = "maximum 0 counts as buyable",
         .hintViewed = true,
         .expiresOn = 5,
         .purchased = 9,
         .max = 0,
         .special = false,
         .badge = false,
         .timer = true},
        {.name = "bought out",
         .hintViewed = true,
         .expiresOn = 5,
         .purchased = 1,
         .max = 1,
         .special = false,
         .badge = false,
         .timer = false},
        {.name = "not expiring",
         .hintViewed = true,
         .expiresOn = 0,
         .purchased = 0,
         .max = 1,
         .special = false,
         .badge = false,
         .timer = false},
        {.name = "no definition",
         .hintViewed = true,
         .expiresOn = 5,
         .purchased = 0,
         .max = -1,
         .special = false,
         .badge = false,
         .timer = false},
        {.name = "a new special offer",
         .hintViewed = true,
         .expiresOn = 0,
         .purchased = 0,
         .max = 1,
         .special = true,
         .badge = true,
         .timer = false},
    };
    auto* shop = build<ButtonShopNotification>();
    EXPECT_TRUE(shop->hasNotificationTimer);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        status->monetizationPacks->clear();
        // A new id per case, because definitions stay in the catalogue. "no definition" uses
        // "offer5", which was never added; a reused id would find an earlier case's definition.
        addOffer("offer" + std::to_string(n++), c.expiresOn, c.purchased, c.max);
        viewHints(c.hintViewed ? std::vector<std::string>{"market"} : std::vector<std::string>{});
        MenuHooks::current().hasNewSpecialOffer = [&c] { return c.special; };
        frame();
        EXPECT_EQ(shop->container->activeSelf(), c.badge);
        EXPECT_EQ(shop->notificationTimer->activeSelf(), c.timer);
    }
}

// Follows one action from the loader to the icon and back: set, shown, done, hidden. The icon has
// no update() and no frame is run, so these changes reach it through the notification alone.
TEST_F(BadgeTest, ThePendingActionBadgeFollowsTheLoader) {
    auto* root = world.engine.createObject("Collection", world.canvas);
    root->setActive(false);
    auto* icon = root->addComponent<NotificationIconUI>();
    icon->icon = world.engine.createObject("Icon", root);
    icon->notifications = {PendingAction::Collection};
    root->setActive(true);
    EXPECT_FALSE(icon->icon->activeSelf());

    // A progression record has to exist, as the loader does nothing without one; it lists another
    // hint, so the collection hint counts as unviewed.
    viewHints({"market"});
    NotificationActionLoader::init();
    EXPECT_TRUE(icon->icon->activeSelf()) << "collection hint unviewed at start-up";
    EXPECT_TRUE(PendingActionsManager::donePendingAction(PendingAction::Collection));
    EXPECT_FALSE(icon->icon->activeSelf());

    // The pending actions are reset first, so the check below shows that the loader itself adds
    // nothing once the hint is viewed.
    viewHints({"collection"});
    PendingActionsManager::init();
    NotificationActionLoader::init();
    EXPECT_FALSE(PendingActionsManager::hasPendingAction(PendingAction::Collection));
    // Collection came from `notifications` in awake(); Store makes two.
    icon->addNotifications(PendingAction::Store);
    EXPECT_EQ(icon->watched().size(), 2u);
}

// Takes the strip through Login, Review, Login again and Disable, checking the mode at each step
// and the text or content where it matters.
TEST_F(BadgeTest, TheStripSuggestsAnAccountToAGuestAtTheStartThenTheReview) {
    useTexts({{"account_suggestion", "Create an account"}, {"review_suggestion", "Rate us"}});
    // 1 is the last checkpoint that still counts as the start.
    UiHooks::current().tutorialCheckpoint = [] { return 1; };
    DataStore::session().UpdateOrAddData(std::make_shared<User>());  // no mail: a guest
    auto* root = world.engine.createObject("Strip", world.canvas);
    root->setActive(false);
    auto* strip = root->addComponent<ScrollNotificationUI>();
    strip->content = world.engine.createObject("Content", root);
    strip->text =
        world.engine.createObject("Text", strip->content.get())->addComponent<engine::Text>();
    root->setActive(true);
    EXPECT_EQ(strip->currentMode, ScrollNotificationUI::Mode::Login);
    EXPECT_EQ(strip->text->text(), "Create an account");
    EXPECT_TRUE(strip->content->activeSelf());
    // The click just passes the request to the menu manager, so frames are run before looking at
    // what was requested.
    useRegistryTemplates();
    strip->onClick();
    frames(2);
    EXPECT_EQ(requested, std::vector<std::string>{"Sign In View@dialog"});

    // Builds the state in which a review is due. The strip does not poll, so it keeps its Login
    // mode until laterRate() posts.
    setDevice(platform::RuntimePlatform::Android);
    FeaturesActivator::enableFeature(FeaturesActivator::Feature::RateUs, true);
    auto path = std::make_shared<UserGloryPath>();
    path->prologueCompleted = true;
    DataStore::session().UpdateOrAddData(path);
    RateGameManager::laterRate();  // posts "UPDATE_REVIEW_STATE"
    // The user is still a guest at checkpoint 1, so this also shows that the review goes before
    // the account.
    EXPECT_EQ(strip->currentMode, ScrollNotificationUI::Mode::Review);
    EXPECT_EQ(strip->text->text(), "Rate us");

    RateGameManager::cancelRate();
    EXPECT_EQ(strip->currentMode, ScrollNotificationUI::Mode::Login) << "declined for good";
    // Checkpoint 2 is past the start. Changing the hook posts nothing, hence the direct call to
    // updateMode().
    UiHooks::current().tutorialCheckpoint = [] { return 2; };
    strip->updateMode();
    EXPECT_EQ(strip->currentMode, ScrollNotificationUI::Mode::Disable);
    EXPECT_FALSE(strip->content->activeSelf());
}

}  // namespace
}  // namespace qm::testing
