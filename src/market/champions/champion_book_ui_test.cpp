/*
 * Drives the champions tab and its zoom page through their public calls and checks what a player
 * would see: entry order, page label, button states, recorded sounds and popups. ChampionBookTest
 * wires a small book by hand, and its tests then call init(), page, zoom or sort, and read the
 * result back through entries() and zoomName(). ChampionZoomPageTest does the same for one zoom
 * page, centred on the elixir button. Both lean on state outside the widgets, such as the pending
 * actions, the screen size and the recorder, so the order of set-up, clear and act matters in each
 * test.
 */
#include "market/champions/champion_book_ui.h"

#include <gtest/gtest.h>

#include "core/services/notification_manager.h"
#include "engine/screen.h"
#include "market/champions/champion_grid_test_fixture.h"
#include "market/buying/elixir_panel_ui.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions/champion_zoomn_book_ui.h"
#include "market/market_hooks.h"
#include "shell/menus/button_notification.h"
#include "shell/menus/pending_actions_manager.h"
#include "ui/helpers/material_to_images.h"
#include "market/champions/sort_champions_button.h"

namespace qm {
namespace {

// Layout arithmetic alone, without a book object. The trailing notes give k before the
// subtraction: 1300 over 400 is (1300 + 100) / 400 = 3.5, which rounds to 4 and leaves 3 columns.
TEST(ChampionBookLayoutTest, ColumnsRoundHalvesToEvenAndWideScreensPassTheRatio) {
    struct Case {
        float width, cell;
        int columns;
    } cases[] = {
        {.width = 1000, .cell = 200, .columns = 5},  // 5.5 -> 6
        {.width = 1100, .cell = 200, .columns = 5},  // 6.0
        {.width = 1300, .cell = 200, .columns = 6},  // 7.0
        {.width = 1100, .cell = 400, .columns = 2},  // 3.0
        {.width = 1300, .cell = 400, .columns = 3},  // 3.5 -> 4
        {.width = 1000, .cell = 0, .columns = 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "/" << c.cell);
        EXPECT_EQ(ChampionBookUI::columnsFor(c.width, c.cell), c.columns);
    }
    // 1920/1080 is about 1.78 and passes 1.7, while 1024/768 is about 1.33. A screen height of 0
    // must come out as not wide instead of as an infinite ratio.
    EXPECT_TRUE(ChampionBookUI::isWide(1920, 1080));
    EXPECT_FALSE(ChampionBookUI::isWide(1700, 1000)) << "exactly 1.7 is the normal page";
    EXPECT_FALSE(ChampionBookUI::isWide(1024, 768));
    EXPECT_FALSE(ChampionBookUI::isWide(1024, 0));
}

// The fixture's measures fix the page maths for the tests below: an area 300 wide with 200-wide
// cells gives (300 + 100) / 200 = 2, so one column, and two rows make two entries a page.
class ChampionBookTest : public testing::ChampionGridTest {
  protected:
    // Screen size, template and wiring must be in place before init(), which lays out and fills
    // the first page. That is why init() is left to the tests: they can still change the screen,
    // the deck list or the template first.
    void SetUp() override {
        ChampionGridTest::SetUp();
        setTexts({{"n_vessa", "Vessa"}, {"n_oren", "Oren"}, {"n_alba", "Alba"}, {"n_brann", "Brann"},
                  {"collection_page", "Page {0}"}, {"collection_nothing_to_display", "Nothing"}});
        world.engine.registerTemplate("BookEntry", [](engine::GameObject& g) {
            g.addComponent<ChampionOnBookUI>();
        });
        engine::Screen::setSize(1024, 768);
        auto* root = engine::UiFactory::object("Book", world.canvas);
        // The root is switched off before the book is added and is not switched on here, so the
        // tests read activeSelf(), an object's own flag, for the buttons and zoom pages.
        root->setActive(false);
        book = root->addComponent<ChampionBookUI>();
        book->entryTemplate = "BookEntry";
        book->background = engine::UiFactory::object("Area", root, {300.f, 400.f});
        book->content = engine::UiFactory::object("Page", root);
        book->content->addComponent<engine::GridLayoutGroup>()->cellSize = {200.f, 200.f};
        book->pageNumber = engine::UiFactory::text("PageNumber", root, "");
        book->_nextButton = engine::UiFactory::object("Next", root);
        book->_backButton = engine::UiFactory::object("Back", root);
        // Both zoom pages get a panel with a name label, so whichever one the book picks for the
        // screen can be read by zoomName().
        for (auto* zoom : {&book->_championBookNormal, &book->_championBookWidth}) {
            *zoom = engine::UiFactory::object("Zoom", root)->addComponent<ChampionZoomnBookUI>();
            auto* panel = engine::UiFactory::object("Panel", &(*zoom)->gameObject())
                              ->addComponent<ChampionPanelUI>();
            panel->_nameText = engine::UiFactory::text("Name", &panel->gameObject(), "");
        }
        book->_sortButtonNormal = engine::UiFactory::object("SortNormal", root)->addComponent<SortChampionsButton>();
        book->_sortButtonWidth = engine::UiFactory::object("SortWide", root)->addComponent<SortChampionsButton>();
    }
    // Gives an empty string when there is no zoom page or panel, so a wrong page shows up as a
    // failed comparison. The panel is searched for below the zoom page, inactive objects included.
    static std::string zoomName(ChampionZoomnBookUI* zoom) {
        auto* panel = zoom ? zoom->gameObject().getComponentInChildren<ChampionPanelUI>(true) : nullptr;
        return panel ? panel->_nameText->text() : std::string();
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (auto& e : book->_championsUI)
            out.push_back(e->_champion->idString);
        return out;
    }
    ChampionBookUI* book = nullptr;
};

// Walks four champions at two a page. The second entry of page 2 is the fourth in the order, and
// with one champion a page its zoom page is therefore 4; back() from there gives page 3, Alba.
TEST_F(ChampionBookTest, PagesZoomAndBackToPageOne) {
    book->init();
    ASSERT_EQ(book->itemsPerPage, 2) << "one column of two rows";
    EXPECT_EQ(entries(), (std::vector<std::string>{"c_brann", "c_vessa"}));
    EXPECT_EQ(book->pageNumber->text(), "Page 1");
    EXPECT_TRUE(book->_nextButton->activeSelf());
    EXPECT_FALSE(book->_backButton->activeSelf());
    EXPECT_TRUE(book->_sortButtonNormal->gameObject().activeSelf());
    EXPECT_FALSE(book->_sortButtonWidth->gameObject().activeSelf());

    book->next();
    EXPECT_EQ(entries(), (std::vector<std::string>{"c_alba", "c_oren"}));
    book->next();
    EXPECT_EQ(book->currentPage, 2) << "no page past the last";

    // Clearing the recorder here keeps the earlier paging out of the comparison, so the list holds
    // what the click alone produced.
    engine::Recorder::current().clear();
    book->_championsUI[1]->onClickButton();
    EXPECT_EQ(recordedLines({"sfx", "open"}),
              std::vector<std::string>{"sfx ui_collection_champ_select.wav:"})
        << "book entries do not open the zoom popup";
    EXPECT_EQ(book->getMode(), ChampionBookUI::Mode::Zoom);
    EXPECT_EQ(book->currentPage, 4) << "the fourth champion";
    EXPECT_EQ(book->itemsPerPage, 1);
    EXPECT_TRUE(book->_championBookNormal->gameObject().activeSelf());
    EXPECT_EQ(zoomName(book->_championBookNormal.get()), "Oren");
    EXPECT_EQ(book->_championBookNormal->getChampion()->idString, "c_oren");
    EXPECT_FALSE(book->_sortButtonNormal->gameObject().activeSelf());
    book->back();
    EXPECT_EQ(zoomName(book->_championBookNormal.get()), "Alba");

    // The first press is consumed by leaving the zoom and returns true. The second finds the
    // normal mode and returns false, which leaves the key to the caller.
    EXPECT_TRUE(book->onBackButtonPressed());
    EXPECT_EQ(book->getMode(), ChampionBookUI::Mode::Normal);
    EXPECT_EQ(book->currentPage, 1);
    EXPECT_FALSE(book->onBackButtonPressed());
}

// The sort mode is kept by ChampionsManager, not by the book, so setting it is followed by the
// click handler that reloads the book. Starting from page 2 shows that sorting also resets the
// page.
TEST_F(ChampionBookTest, SortingShowsPageOneInTheNewOrder) {
    book->init();
    book->next();
    ChampionsManager::setSortMode(ChampionsManager::orderBy::Ascension);
    book->onClickSortChampions();
    EXPECT_EQ(book->currentPage, 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"c_brann", "c_vessa"})) << "Brann is level 2";
}

TEST_F(ChampionBookTest, AWideScreenUsesTheWideZoomPage) {
    // The size has to change before init(), because that is where the zoom page and the sort
    // button for the screen are chosen.
    engine::Screen::setSize(1920, 1080);
    book->init();
    EXPECT_EQ(book->championZoomBook.get(), book->_championBookWidth.get());
    EXPECT_FALSE(book->_sortButtonNormal->gameObject().activeSelf());
    EXPECT_TRUE(book->_sortButtonWidth->gameObject().activeSelf());
}

TEST_F(ChampionBookTest, AnEmptyBookSaysSoAndHidesBothButtons) {
    // The deck list is emptied before init(), which then finds no champions to page through.
    setList("StarterDeck", "[]");
    book->init();
    EXPECT_EQ(book->pageNumber->text(), "Nothing");
    EXPECT_FALSE(book->_nextButton->activeSelf());
    EXPECT_FALSE(book->_backButton->activeSelf());
}

TEST_F(ChampionBookTest, TheBadgeShowsOnOwnedEntriesWhileTheElixirUnlockIsPending) {
    // Registers the entry template anew with a badge, since the one from SetUp() has none. Two
    // flags are involved: the badge object is on for an owned champion, and the icon inside it is
    // on while the unlock is pending.
    world.engine.registerTemplate("BookEntry", [](engine::GameObject& g) {
        auto* entry = g.addComponent<ChampionOnBookUI>();
        auto* badge = engine::UiFactory::object("Badge", &g)->addComponent<NotificationIconUI>();
        badge->icon = engine::UiFactory::object("Icon", &badge->gameObject());
        entry->_notificationIcon = badge;
    });
    PendingActionsManager::setPendingAction(PendingAction::ElixirUnlock, nullptr, false);
    book->init();
    // Looks an entry up by id because its place depends on the sort order; null means the champion
    // is not on the current page.
    const auto badgeOf = [&](const std::string& id) -> NotificationIconUI* {
        for (auto& e : book->_championsUI)
            if (e->_champion->idString == id)
                return e->_notificationIcon.get();
        return nullptr;
    };
    struct Case {
        const char* champion;
        bool badge;
    } cases[] = {{"c_brann", true}, {"c_vessa", true}, {"c_alba", false}, {"c_oren", false}};
    // With 100-wide cells the area gives (300 + 100) / 100 = 4, so three columns and six places,
    // enough for all four champions on page 1. The amount per page must be recomputed before
    // showPage() uses it.
    book->content->getComponent<engine::GridLayoutGroup>()->cellSize = {100.f, 100.f};
    book->updateAmountOfItemsPerPage();
    book->showPage(1);
    ASSERT_EQ(book->_championsUI.size(), 4u);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.champion);
        NotificationIconUI* badge = badgeOf(c.champion);
        ASSERT_NE(badge, nullptr);
        EXPECT_EQ(badge->gameObject().activeSelf(), c.badge) << "only owned champions";
        if (c.badge) {
            EXPECT_TRUE(badge->icon->activeSelf()) << "the elixir unlock is pending";
        }
    }
    // Finishing the action has to reach icons already on screen: no page is shown again between
    // this call and the check.
    PendingActionsManager::donePendingAction(PendingAction::ElixirUnlock);
    EXPECT_FALSE(badgeOf("c_brann")->icon->activeSelf()) << "done: the badge goes";
}

class ChampionZoomPageTest : public testing::ChampionGridTest {
  protected:
    void SetUp() override {
        ChampionGridTest::SetUp();
        setTexts({{"n_vessa", "Vessa"}, {"n_oren", "Oren"}, {"potions_info_body", "Potions help"},
                  {"potions_info_title", "Potions"}});
        auto* root = engine::UiFactory::object("ZoomPage", world.canvas);
        page = root->addComponent<ChampionZoomnBookUI>();
        page->_championPanelUI =
            engine::UiFactory::object("Panel", root)->addComponent<ChampionPanelUI>();
        page->_championPanelUI->_nameText = engine::UiFactory::text("Name", root, "");
        auto* elixirs = engine::UiFactory::object("Elixirs", root);
        // The panel starts hidden, so panelShown() turns true only through the page's own code.
        elixirs->setActive(false);
        page->_elixirPanel = elixirs->addComponent<ElixirPanelUI>();
        page->_elixirPanel->entryTemplate = kElixirItemTemplate;
        auto* button = engine::UiFactory::button("ElixirButton", root, "");
        auto* look = button->gameObject().addComponent<SetImageMaterial>();
        look->_image = button->gameObject().getComponent<engine::Image>();
        look->_material = grey;
        page->_buttonElixirPanel = &button->gameObject();
        // The pending unlock puts each test at the state before the first elixir click, which is
        // the one that explains the potions.
        PendingActionsManager::setPendingAction(PendingAction::ElixirUnlock, nullptr, false);
    }
    // Pending actions and market hooks are reached through static calls and outlive the fixture,
    // so they are put back here before the base class tears down its world.
    void TearDown() override {
        PendingActionsManager::donePendingAction(PendingAction::ElixirUnlock);
        MarketHooks::restoreDefaults();
        ChampionGridTest::TearDown();
    }
    bool panelShown() const { return page->_elixirPanel->gameObject().activeSelf(); }
    const std::shared_ptr<engine::Material>& buttonMaterial() const {
        return page->_buttonElixirPanel->getComponent<engine::Image>()->material();
    }
    ChampionZoomnBookUI* page = nullptr;
};

// A locked click must change nothing but the toast: the panel stays shut and the pending unlock is
// kept for a later click on an owned champion.
TEST_F(ChampionZoomPageTest, AnUnownedChampionsElixirButtonIsGreyAndOnlyToasts) {
    page->setChampion(ChampionsManager::getChampion("c_oren"));
    EXPECT_EQ(page->_championPanelUI->_nameText->text(), "Oren");
    EXPECT_FALSE(page->enableElixirButton());
    EXPECT_EQ(buttonMaterial(), grey);
    engine::Recorder::current().clear();
    page->onClickElixirButton();
    EXPECT_EQ(recordedLines({"toast", "message popup"}),
              std::vector<std::string>{"toast toast_elixir_champion_locked"});
    EXPECT_FALSE(panelShown());
    EXPECT_TRUE(PendingActionsManager::hasPendingAction(PendingAction::ElixirUnlock))
        << "the unlock waits for an owned champion";
}

TEST_F(ChampionZoomPageTest, TheFirstOwnedClickExplainsThePotionsThenClicksToggleThePanel) {
    page->setChampion(ChampionsManager::getChampion("c_vessa"));
    EXPECT_TRUE(page->enableElixirButton());
    EXPECT_EQ(buttonMaterial(), nullptr) << "the normal look";
    engine::Recorder::current().clear();
    page->onClickElixirButton();
    EXPECT_EQ(recordedLines({"toast", "message popup"}),
              std::vector<std::string>{"message popup Potions|Potions help"});
    EXPECT_FALSE(PendingActionsManager::hasPendingAction(PendingAction::ElixirUnlock));
    EXPECT_FALSE(panelShown()) << "the panel waits for the message";
    ASSERT_TRUE(MarketHooks::pressMessageButton());
    EXPECT_TRUE(panelShown());
    EXPECT_EQ(page->_elixirPanel->_idSelectedChampion, "c_vessa");
    // The message button has just opened the panel, so the next three clicks close, open and close
    // it. The recorder is not cleared in between, so the count below covers all four clicks.
    const bool expected[] = {false, true, false};
    for (bool shown : expected) {
        page->onClickElixirButton();
        EXPECT_EQ(panelShown(), shown);
    }
    EXPECT_EQ(recordedLines({"message popup"}).size(), 1u) << "the message only the first time";
}

TEST_F(ChampionZoomPageTest, AnElixirUsedRedrawsThePanelBarWhileThePageIsEnabled) {
    page->setChampion(ChampionsManager::getChampion("c_vessa"));
    for (const bool enabled : {true, false}) {
        SCOPED_TRACE(enabled ? "enabled" : "disabled");
        // The page is switched before the recorder is cleared, so anything recorded by enabling or
        // disabling it is not mistaken for a reaction to the notification.
        page->gameObject().setActive(enabled);
        engine::Recorder::current().clear();
        NotificationManager::post(NotificationManager::USED_ELIXIR);
        EXPECT_EQ(recordedLines({"ascension init"}),
                  enabled ? std::vector<std::string>{"ascension init c_vessa"}
                          : std::vector<std::string>{});
    }
}

// The expected list is ordered: the table is opened first and then filled with the page's
// champion.
TEST_F(ChampionZoomPageTest, TheRewardsButtonOpensTheAscensionTableOnTheChampion) {
    page->setChampion(ChampionsManager::getChampion("c_vessa"));
    engine::Recorder::current().clear();
    page->onClickShowRewards();
    EXPECT_EQ(recordedLines({"open", "ascension info"}),
              (std::vector<std::string>{"open ASCENSION_INFO", "ascension info c_vessa"}));
}

}  // namespace
}  // namespace qm
