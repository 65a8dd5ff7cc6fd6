/*
 * Checks the header as the menus build it: a fixture stores a user's amounts, installs the menu
 * services, adds the header and runs a frame; the tests then open views, post notifications or
 * call the header and its items directly. Results are read from the objects' active state, from
 * ManagerCallLog, which keeps manager calls as text, and from the list of requested views. Timed
 * steps, such as the count-up and the reset after it, are passed by advancing the test's clock. A
 * second fixture attaches an outside counter before the header wakes and takes a reward through
 * it.
 */
#include "shell/menus/header_controller.h"

#include <algorithm>
#include <optional>

#include "core/services/data_store.h"
#include "core/user/reward.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "core/user/user_resources.h"
#include "engine/anim/particle_system.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "ui/back_button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/tree_dump.h"
#include "engine/ui/ui_driver.h"
#include "shell/header_counter.h"
#include "shell/menus/header_item_ui.h"
#include "shell/menus/menu_hooks.h"
#include "shell/menus/menu_services.h"
#include "shell/menus/menus_test_fixture.h"
#include "shell/view_hooks.h"
#include "ui/anim_number.h"
#include "ui/tutorial/tutorial_widget_ui.h"

namespace qm::testing {
namespace {

// The amounts stored here are the base of the numbers in the tests: 150 gold, 30 essence and 3
// packs of one kind.
class HeaderTest : public MenusTest {
  protected:
    // The order matters: a counter reads its amount when it wakes, so the status must be in the
    // store and the services installed before addHeader builds the header.
    void SetUp() override {
        MenusTest::SetUp();
        status = std::make_shared<UserLoginStatus>();
        status->userResources = std::make_shared<UserResources>();
        status->userResources->resources = {{"Gold", 150}, {"CraftingEssence", 30}};
        status->inventory = std::make_shared<UserInventory>();
        status->inventory->packs = {{"p1", 3}};
        DataStore::session().UpdateOrAddData(status);
        MenuServices::install();
        useRegistryTemplates();
        // Lets the tests open ViewType::COLLECTION, their example of a view without the header.
        registerView("Collections View");
        MenuServices::addHeader(*menus);
        frame();
        header = HeadersInstanceUI::getHeader();
    }
    // Undoes SetUp in reverse: the services went in after the base fixture was set up, so they go
    // out before it is taken down.
    void TearDown() override {
        MenuServices::uninstall();
        MenusTest::TearDown();
    }
    HeaderItemUI* goldItem() { return header->getHeaderItem("Gold"); }
    // Frames until the count-up ends (1 s).
    void settleCount() { advance(1.05); }

    // The same object the store holds, so a test can change an amount here without any
    // announcement.
    std::shared_ptr<UserLoginStatus> status;
    HeaderController* header = nullptr;
};

// An item answers to a reward's resource name as well as to its short name, so CraftingEssence and
// essence reach one object. Silver is a currency type without an item in this header; like an
// unknown or empty type it gives null, not some default item.
TEST_F(HeaderTest, ItemsAreFoundByRewardTypeIgnoringCase) {
    ASSERT_NE(header, nullptr);
    struct Case {
        const char* type;
        const char* found;  // the object's name; null: none
    };
    const Case cases[] = {
        {"CraftingEssence", "Essence"},
        {"essence", "Essence"},
        {"GOLD", "Gold"},
        {"gold", "Gold"},
        {"Emeralds", "Emeralds"},
        {"Glory", "GloryPath"},
        {"CardPack", "Packs"},
        {"Silver", nullptr},
        {"Potion", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        HeaderItemUI* item = header->getHeaderItem(c.type);
        if (!c.found) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr) << c.found;
        EXPECT_EQ(item->gameObject().name(), c.found);
    }
}

TEST_F(HeaderTest, TheQuestButtonIsPlacedOnceAndShowsWithTheGloryPathButton) {
    std::vector<std::string> placed;
    // The log mixes the calls of several managers, so the quest button's are picked out by prefix.
    // Comparing the whole list then also catches a repeated call.
    for (const auto& call : ManagerCallLog::calls())
        if (call.starts_with("QuestButton."))
            placed.push_back(call);
    EXPECT_EQ(placed, std::vector<std::string>{"QuestButton.init()"}) << "only the layout in use";
    HeadersInstanceUI::getHeaderButtonsLeft()->init();
    const std::vector<std::string> calls = ManagerCallLog::calls();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), std::string("QuestButton.init()")), 1)
        << "a second init places nothing";

    // The quest button follows the glory path button wherever the header shows or hides it.
    std::optional<bool> shown;
    MenuHooks::current().showQuestButton = [&](bool show) { shown = show; };
    // Reads the content and not the item's own object, because HeaderItemUI::show(false) switches
    // off the content and leaves the object active.
    auto glory = [] { return HeadersInstanceUI::getHeaderButtonsLeft()->gloryPathItem()->content->activeSelf(); };
    open(ViewType::MAIN);
    ASSERT_TRUE(shown.has_value());
    EXPECT_TRUE(*shown);
    EXPECT_EQ(*shown, glory());
    // Three routes must keep the two buttons together: the whole header, the left group alone and
    // the hook a view uses. Each step checks the value as well as the agreement, so two buttons
    // that are wrong in the same way still fail.
    header->showAll(false);
    EXPECT_FALSE(*shown);
    EXPECT_EQ(*shown, glory());
    header->showLeftButtons(true);
    EXPECT_TRUE(*shown);
    EXPECT_EQ(*shown, glory());
    ShellViewHooks::current().showGloryPathButton(false);
    EXPECT_FALSE(*shown) << "a view's focus sets both";
    EXPECT_EQ(*shown, glory());
}

// The first-time flow points at the header's back and packs buttons: their visible buttons carry
// the tutorial's tags; the glory path button, never pointed at, carries none.
TEST_F(HeaderTest, TheBackAndPacksButtonsAreTheTutorialsAnchors) {
    HeaderButtonsLeft* left = HeadersInstanceUI::getHeaderButtonsLeft();
    ASSERT_NE(left, nullptr);
    struct Case {
        const char* name;
        engine::GameObject* holder;
        std::optional<TutorialWidget> widget;
    };
    // An empty widget means that no tag may be found under the holder at all.
    const Case cases[] = {
        {"back", left->back.get(), TutorialWidget::BACK_BUTTON},
        {"packs", left->packButton.get(), TutorialWidget::PACKS_BUTTON},
        {"glory path", left->gloryPath.get(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.holder, nullptr);
        const auto* tag = c.holder->getComponentInChildren<TutorialWidgetUI>(true);
        if (!c.widget) {
            EXPECT_EQ(tag, nullptr);
            continue;
        }
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->widget, *c.widget);
        EXPECT_EQ(tag->gameObject().name(), "Content") << "the button itself lifts";
        EXPECT_TRUE(tag->overBlackBackground);
    }
}

// The header has a canvas of its own over the full views: a player's click must reach its
// buttons, not the view beneath.
TEST_F(HeaderTest, APointerClickReachesTheHeadersButtonsAboveAFullView) {
    open(ViewType::MAIN);
    // A dump line starts with the object's path and goes on with its rect, so the text before "
    // rect=" is the path the driver is given.
    const std::string line = engine::TreeDump::line(world.engine, header->settingsButton->gameObject());
    const std::string path = line.substr(0, line.find(" rect="));
    // Opening the main view may have left requests of its own; with the list empty, what comes
    // next belongs to the click.
    requested.clear();
    ASSERT_TRUE(engine::UiDriver(world.engine).click(path)) << path;
    frames(2);
    ASSERT_FALSE(requested.empty());
    // A request is a name, an @ and a suffix, as in "Market View@dialog"; the part before the @ is
    // compared.
    EXPECT_EQ(requested.back().substr(0, requested.back().find('@')), "Settings Menu Popup");

    std::vector<std::string> placed;
    // The prefix stops before the bracket, so an init call with arguments would be collected too
    // and make the comparison fail. Calls such as setPacks are left out.
    for (const auto& call : ManagerCallLog::calls())
        if (call.starts_with("OpenPackButton.init"))
            placed.push_back(call);
    EXPECT_EQ(placed, std::vector<std::string>{"OpenPackButton.init()"})
        << "the pack holder is handed over once, for the layout in use";
}

// A click on the header's back button runs the back action the focused view gave it.
TEST_F(HeaderTest, APointerClickOnTheBackButtonRunsItsAction) {
    open(ViewType::MAIN);
    BackButton* back = BackButton::instance.get();
    ASSERT_NE(back, nullptr);
    BackButton::show(true);
    int clicks = 0;
    BackButton::addClickAction([&clicks] { ++clicks; });
    const std::string line = engine::TreeDump::line(world.engine, *back->_content.get());
    ASSERT_TRUE(engine::UiDriver(world.engine).click(line.substr(0, line.find(" rect="))));
    frames(1);
    EXPECT_EQ(clicks, 1);
    // The action holds a reference to the local clicks and is kept outside this test's scope, so
    // it is replaced with an empty one before clicks goes away.
    BackButton::addClickAction({});
}

TEST_F(HeaderTest, EachNewViewSetsTheHeaderFromItsController) {
    open(ViewType::MAIN);
    EXPECT_TRUE(header->rightContent->activeSelf());
    EXPECT_TRUE(HeadersInstanceUI::getHeaderButtonsLeft()->packItem()->content->activeSelf());
    // Drops the calls made for the main view, so the profile list below holds those of the second
    // view. It must be exactly one hide: a show followed by a hide would fail.
    ManagerCallLog::clear();
    open(ViewType::COLLECTION);  // a view whose controller shows no header
    EXPECT_FALSE(header->rightContent->activeSelf());
    EXPECT_TRUE(header->gameObject().activeSelf()) << "the header's object stays";
    std::vector<std::string> profile;
    for (const auto& call : ManagerCallLog::calls())
        if (call.starts_with("ProfileButton."))
            profile.push_back(call);
    EXPECT_EQ(profile, std::vector<std::string>{"ProfileButton.show(false)"});
}

// A view without the header (the seeking screen, the welcome screen) shows no empty counter
// boxes: each counter's box, with its amount, is the part its item hides.
TEST_F(HeaderTest, AViewWithoutTheHeaderDrawsNoneOfItsCounters) {
    // Counts from the draw list, not from active flags, so it sees what reaches the screen. For
    // each drawn graphic it climbs the parents until it meets mainContent and counts the graphic
    // once. Colour alpha times tint alpha must be above 0: a graphic with alpha 1 under a tint of
    // 0 is invisible and does not count.
    const auto countersDrawn = [this] {
        // Gives the view change a frame to reach the draw list.
        frames(1);
        int drawn = 0;
        for (const engine::DrawItem& item : world.engine.canvases().drawList())
            for (const engine::GameObject* o = item.object; o; o = o->parent())
                if (o == header->mainContent.get() &&
                    item.graphic->color().a * item.tint.a > 0.f) {
                    ++drawn;
                    break;
                }
        return drawn;
    };
    open(ViewType::MAIN);
    // Guards the zero below: if the count found nothing even with the header on, the second check
    // would prove nothing.
    EXPECT_GT(countersDrawn(), 0);
    open(ViewType::COLLECTION);  // a view whose controller shows no header
    EXPECT_EQ(countersDrawn(), 0);
}

TEST_F(HeaderTest, ABattleShowsNoHeaderAndTheNextViewShowsItAgain) {
    registerView("Battlefield View");
    ASSERT_NE(HeaderCanvas::instance.get(), nullptr);
    // Switching this object off must take the background and the buttons with it. They are
    // therefore checked with activeInHierarchy, as their own activeSelf can stay true under an
    // inactive parent.
    engine::GameObject& strip = HeaderCanvas::instance->gameObject();
    open(ViewType::MAIN);
    ASSERT_TRUE(header->background->activeInHierarchy());
    // The opened view must exist; otherwise the hidden header could come from a view that failed
    // to open.
    ASSERT_NE(open(ViewType::BATTLE), nullptr);
    EXPECT_FALSE(strip.activeSelf());
    EXPECT_FALSE(header->background->activeInHierarchy()) << "not even the strip";
    EXPECT_FALSE(header->settingsButton->gameObject().activeInHierarchy());
    open(ViewType::MAIN);
    EXPECT_TRUE(strip.activeSelf());
    EXPECT_TRUE(header->background->activeInHierarchy());
    EXPECT_TRUE(header->rightContent->activeInHierarchy());
}

// Follows one reward through all its states. Gold goes from 150 to 100 when the reward is taken
// off, stays there during the flight, and counts from 100 to 150 on landing. The item is idle
// again about two seconds later.
TEST_F(HeaderTest, ACounterCountsUpFromTheShownAmountWhenTheIconLands) {
    Reward reward;
    reward.resources = {{"Gold", 50}, {"Glory", 5}};
    // Two packs of the user's 3 are in the reward, so the pack button is set to 1. The list
    // compared below has that call alone, so the 5 glory may not cause a logged call.
    reward.cardPacks.push_back(std::make_shared<ItemdReward>(nullptr, 2));
    ManagerCallLog::clear();
    header->removeRewardValues(&reward);
    HeaderItemUI* gold = goldItem();
    EXPECT_EQ(gold->monetizationController->shownAmount(), 100);
    EXPECT_EQ(ManagerCallLog::calls(), std::vector<std::string>{"OpenPackButton.setPacks(1)"});

    auto* icon = world.engine.createObject("Icon", world.canvas);
    gold->startIconFlightTo(icon);
    EXPECT_EQ(gold->currentState, HeaderItemUI::state::Flying);
    ASSERT_NE(gold->canvas.get(), nullptr);
    EXPECT_EQ(gold->canvas->sortingLayerName(), "OverTopmostHUD");
    // Updates are off during the flight, or a resource change would show the new amount before the
    // icon arrives.
    EXPECT_FALSE(gold->monetizationController->updatesEnabled());

    gold->finishIconFlightTo(50, false, icon);
    EXPECT_TRUE(icon->isDestroyed());
    EXPECT_EQ(gold->currentState, HeaderItemUI::state::AnimNumbers);
    EXPECT_EQ(gold->numberAnimation->_from, 100);
    EXPECT_EQ(gold->numberAnimation->_to, 150);
    // The stored amount jumps to the target as the count starts, and the animation merely catches
    // up with it. A further icon landing now would count on from 150.
    EXPECT_EQ(gold->monetizationController->shownAmount(), 150);
    // The first wait ends the count-up and the second passes the reset delay. One long wait would
    // not show that the item stays in AnimNumbers between the two.
    settleCount();
    EXPECT_EQ(gold->monetizationController->amountText->text(), "150");
    EXPECT_EQ(gold->currentState, HeaderItemUI::state::AnimNumbers) << "the reset waits 1 s";
    advance(1.05);
    EXPECT_EQ(gold->currentState, HeaderItemUI::state::Idle);
    EXPECT_EQ(gold->canvas.get(), nullptr);
    EXPECT_TRUE(gold->monetizationController->updatesEnabled());
}

// The item switches the burst's object on at landing and its reset does not switch it off again.
// The object must therefore carry nothing but particles that die out, since a picture on it would
// stay visible.
TEST_F(HeaderTest, TheLandingBurstPlaysItsSparksAndThenDrawsNothing) {
    HeaderItemUI* gold = goldItem();
    ASSERT_TRUE(gold->vfxIncrease);
    EXPECT_FALSE(gold->vfxIncrease->activeSelf()) << "hidden until an icon lands";
    auto* sparks = gold->vfxIncrease->getComponent<engine::anim::ParticleSystem>();
    ASSERT_NE(sparks, nullptr);
    EXPECT_EQ(gold->vfxIncrease->getComponent<engine::Graphic>(), nullptr)
        << "no picture that would stay on the counter";
    // Lands without a flight before it and without an icon; both are allowed, and the burst and
    // the count still run.
    gold->finishIconFlightTo(10, false, nullptr);
    frame();
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_GT(sparks->particleCount(), 0u);
    advance(1.5);
    EXPECT_EQ(sparks->particleCount(), 0u);
    EXPECT_FALSE(sparks->isAlive());
}

// With amountAdded set, the shown 150 already includes the 40, so the count starts at 150 - 40 =
// 110 and ends at 150. Adding the 40 again would end at 190.
TEST_F(HeaderTest, AnAmountAlreadyAddedCountsToTheShownAmount) {
    HeaderItemUI* gold = goldItem();
    gold->startIconFlightTo(nullptr);
    gold->finishIconFlightTo(40, true, nullptr);
    EXPECT_EQ(gold->numberAnimation->_from, 110);
    EXPECT_EQ(gold->numberAnimation->_to, 150);
}

// Cuts in at a mixed moment: the first icon has landed and its count runs from 150 to 160, while
// the second is still flying. The user's amount was never changed, so the reset must bring back
// 150 and not keep 160.
TEST_F(HeaderTest, AViewChangeDestroysIconsInFlightAndResets) {
    open(ViewType::MAIN);
    HeaderItemUI* gold = goldItem();
    auto* first = world.engine.createObject("Icon1", world.canvas);
    auto* second = world.engine.createObject("Icon2", world.canvas);
    gold->startIconFlightTo(first);
    gold->startIconFlightTo(second);
    gold->finishIconFlightTo(10, false, first);
    // A Ref turns empty when its object is destroyed, which the raw pointer could not show.
    const engine::Ref<engine::GameObject> secondIcon(second);
    open(ViewType::COLLECTION);
    EXPECT_FALSE(secondIcon) << "the icon still in flight is destroyed";
    EXPECT_TRUE(gold->iconFly.empty());
    EXPECT_EQ(gold->currentState, HeaderItemUI::state::Idle);
    EXPECT_EQ(gold->monetizationController->shownAmount(), 150) << "back to the user's amount";
}

// An inactive item skips the count and the delay: the state is idle right after the call, with no
// time advanced.
TEST_F(HeaderTest, AnInactiveItemResetsAtOnce) {
    HeaderItemUI* gold = goldItem();
    gold->startIconFlightTo(nullptr);
    gold->gameObject().setActive(false);
    gold->finishIconFlightTo(10, false, nullptr);
    EXPECT_EQ(gold->currentState, HeaderItemUI::state::Idle);
}

TEST_F(HeaderTest, BackgroundModeMovesTheCanvasOnceAndRestoresIt) {
    engine::Canvas* canvas = header->canvasHeader.get();
    ASSERT_NE(canvas, nullptr);
    const std::string layer = canvas->sortingLayerName();
    // Both values are noted before the switch, because leaving background mode must bring back
    // these and not fixed defaults.
    const int order = canvas->sortingOrder;
    header->setBackgroundMode(true);
    EXPECT_EQ(canvas->sortingLayerName(), "Default");
    EXPECT_EQ(canvas->sortingOrder, -1);
    canvas->sortingOrder = 7;  // a second call must not move it again
    header->setBackgroundMode(true);
    // A second call that ran the switch again would put -1 here. It could also save the background
    // layer as the one to return to, and the header would then stay behind the popups.
    EXPECT_EQ(canvas->sortingOrder, 7);
    header->setBackgroundMode(false);
    EXPECT_EQ(canvas->sortingLayerName(), layer);
    EXPECT_EQ(canvas->sortingOrder, order);
    EXPECT_TRUE(header->mainContent->activeSelf());
}

TEST_F(HeaderTest, FriendLines) {
    useTexts({{"friend_notification_invite", "wants to be your friend"},
              {"friend_notification_online", "is online"}});
    struct Case {
        const char* name;
        const char* type;
        const char* line;
    };
    // RECEIVED and FRIEND each have a text. SENT has none, so its line ends after the name and a
    // space. In the last case a zero-width space after the < breaks the tag, so a player's name
    // cannot make the text bold or close the colour early.
    const Case cases[] = {
        {"Ann", "RECEIVED", "<color=#00D2FF>Ann</color> wants to be your friend"},
        {"Ann", "FRIEND", "<color=#00D2FF>Ann</color> is online"},
        {"Ann", "SENT", "<color=#00D2FF>Ann</color> "},
        {"<b>Bo", "FRIEND", "<color=#00D2FF><\u200Bb>Bo</color> is online"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.type);
        EXPECT_EQ(HeaderFriendsUI::announcementLine(c.name, c.type), c.line);
    }
    std::vector<MenuHooks::FriendAnnouncement> queue{{"Cy", "FRIEND"}};
    // Hands out one announcement per call and an empty result when none is left, so two posts
    // against a queue of one must add a single line.
    MenuHooks::current().nextFriendAnnouncement =
        [&queue]() -> std::optional<MenuHooks::FriendAnnouncement> {
        if (queue.empty())
            return std::nullopt;
        auto next = queue.front();
        queue.erase(queue.begin());
        return next;
    };
    NotificationManager::post(NotificationManager::FRIEND_NOTIFICATION);
    NotificationManager::post(NotificationManager::FRIEND_NOTIFICATION);  // none left
    // The template stays in the container as the first child, so the new line is the second.
    const auto lines = header->headerFriends->friendsOnlineContainer->children();
    ASSERT_EQ(lines.size(), 2u) << "the template and one copy";
    EXPECT_EQ(lines[1]->getComponent<engine::Text>()->text(),
              "<color=#00D2FF>Cy</color> is online");
}

TEST_F(HeaderTest, AGuestsFriendsClickAsksForAnAccountEmeraldsOpenTheCurrencyTab) {
    // A user without a mail address counts as a guest, which is why the click leads to the account
    // popup and the panel stays closed.
    DataStore::session().UpdateOrAddData(std::make_shared<User>());
    header->headerFriends->onClickOnButton();
    header->onClickAddEmeralds();
    frames(2);
    EXPECT_EQ(requested,
              (std::vector<std::string>{"CreateAccountInfo Popup@dialog", "Market View@dialog"}));
    EXPECT_EQ(world.engine.recorder().last("market start tab")->payload, "3");
    EXPECT_FALSE(header->headerFriends->isShowingFriendsPanel());

    // Replaces the stored user with one who has a mail address; the same click now opens the
    // panel.
    auto user = std::make_shared<User>();
    user->mail = "ann@example.org";
    DataStore::session().UpdateOrAddData(user);
    header->headerFriends->onClickOnButton();
    EXPECT_TRUE(header->headerFriends->isShowingFriendsPanel());
    open(ViewType::MAIN);
    EXPECT_FALSE(header->headerFriends->isShowingFriendsPanel()) << "a new view hides it";
}

// A silent change leaves the counter at 150 until the notification asks it to catch up; it then
// counts from 150 to 180, not from 0.
TEST_F(HeaderTest, TheCountersCountToTheRealAmountOnRequestAndTheNewsBadgeFollows) {
    HeaderItemUI* gold = goldItem();
    status->userResources->resources["Gold"] = 180;  // changed without an announcement
    NotificationManager::post(NotificationManager::ANIM_HEADER_VALUES);
    EXPECT_EQ(gold->numberAnimation->_from, 150);
    EXPECT_EQ(gold->numberAnimation->_to, 180);

    bool unviewed = true;
    // The hook reads the local flag by reference, so setting it to false later changes the answer
    // without a new hook.
    MenuHooks::current().hasUnviewedNews = [&unviewed] { return unviewed; };
    NotificationManager::post(NotificationManager::NEWS_CHANGED_NOTIFICATION);
    EXPECT_TRUE(header->newsHeaderUI->newsNotificationGO->activeSelf());
    unviewed = false;
    open(ViewType::COLLECTION);  // every new view refreshes it too
    EXPECT_FALSE(header->newsHeaderUI->newsNotificationGO->activeSelf());
}

TEST_F(HeaderTest, AHighlightButtonIsLitAndDisabledOnItsOwnView) {
    auto* object = world.engine.createObject("Highlighted", world.canvas);
    // The object is inactive while it is put together, so the view and the light are set before
    // the component becomes active.
    object->setActive(false);
    auto* button = object->addComponent<engine::Button>();
    auto* highlight = object->addComponent<HeaderButtonHighlightOnView>();
    highlight->view = ViewType::MARKET;
    highlight->highlight = world.engine.createObject("Light", object);
    object->setActive(true);
    highlight->checkShowHighLight(ViewType::MARKET);
    EXPECT_TRUE(highlight->highlight->activeSelf());
    EXPECT_FALSE(button->interactable);
    // An item's own reset passes NULL_VIEW, which is no view change. The button must stay disabled
    // then, or every finished count-up would enable it on its own view.
    highlight->checkShowHighLight(ViewType::NULL_VIEW);  // ignored
    EXPECT_FALSE(button->interactable);
    highlight->checkShowHighLight(ViewType::MAIN);
    EXPECT_FALSE(highlight->highlight->activeSelf());
    EXPECT_TRUE(button->interactable);
}

// A counter the market attaches: the header drives it instead of its own stand-in.
class MarketCounter : public HeaderCounter {
  public:
    // The real amount and the shown one are separate fields, so a test can tell which of the two
    // the header changed.
    int getAmountResource() const override { return real; }
    int getCurrentAmount() const override { return current; }
    void setCurrentAmount(int amount) override { current = amount; }
    void setText(int amount) override { text = amount; }
    void addAmount(int amount) override { current += amount; }
    void enableUpdate(bool enable) override { updates = enable; }
    // Copies the real amount to both the current amount and the text, because the header reads
    // getCurrentAmount straight after a refresh.
    void updateText() override {
        current = real;
        text = real;
        ++refreshes;
    }
    // The real amount starts at 500 and the shown one at 0, so a shown amount near 500 proves that
    // a refresh took place.
    int real = 500, current = 0, text = 0, refreshes = 0;
    bool updates = true;
};

class HeaderWithMarketTest : public MenusTest {
  protected:
    void SetUp() override {
        MenusTest::SetUp();
        // Must be set before addHeader: a counter asks this hook once, when it wakes, and keeps
        // the answer.
        ShellViewHooks::current().attachHeaderCounter =
            [this](engine::GameObject&, engine::Text*,
                   const std::string& resource) -> HeaderCounter* {
            // Null leaves the other currencies with the header's own counter.
            return resource == "Gold" ? &gold : nullptr;
        };
        MenuServices::install();
        useRegistryTemplates();
        registerView("Collections View");
        MenuServices::addHeader(*menus);
        frame();
        header = HeadersInstanceUI::getHeader();
    }
    void TearDown() override {
        MenuServices::uninstall();
        MenusTest::TearDown();
    }
    // Part of the fixture because the header's counter keeps a plain pointer to it, which must
    // stay valid for the whole test.
    MarketCounter gold;
    HeaderController* header = nullptr;
};

// Repeats the reward path with the amounts held outside: 500 - 50 = 450 shown, then a count from
// 450 to 500.
TEST_F(HeaderWithMarketTest, TheMarketsCounterIsDrivenInsteadOfTheStandIn) {
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(gold.refreshes, 1) << "refreshed when the header woke";
    Reward reward;
    reward.resources = {{"Gold", 50}};
    header->removeRewardValues(&reward);
    EXPECT_EQ(gold.current, 450);
    EXPECT_EQ(gold.text, 450);
    HeaderItemUI* item = header->getHeaderItem("Gold");
    item->startIconFlightTo(nullptr);
    EXPECT_FALSE(gold.updates);
    item->finishIconFlightTo(50, false, nullptr);
    EXPECT_EQ(item->numberAnimation->_from, 450);
    EXPECT_EQ(item->numberAnimation->_to, 500);
    open(ViewType::COLLECTION);
    EXPECT_TRUE(gold.updates);
    // One refresh at waking and one from the view change. Taking the reward off, the flight and
    // the count set the amount directly; a refresh from any of them would raise this number and
    // overwrite the lowered amount.
    EXPECT_EQ(gold.refreshes, 2) << "every view change refreshes it";
}

}  // namespace
}  // namespace qm::testing
