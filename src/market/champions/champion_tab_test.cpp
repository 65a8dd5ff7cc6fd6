/*
 * Runs the real collection screen with the champion templates and hooks installed, and follows two
 * paths through it by clicks and key presses. One opens the champions tab, zooms into an entry and
 * leaves the zoom with Escape; the other presses the create button and expects the champion popup.
 * The templates, hooks and data must be set before the collection opens, since the screen is built
 * from them. Frames are run after each input so that the screen can react before the checks.
 */
#include <gtest/gtest.h>

#include "collection/view/book_marks_ui.h"
#include "collection/view/collection_view_fixture.h"
#include "market/buying/purchase_popup_templates.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_grid.h"
#include "market/champions/champion_selection.h"
#include "market/champions/champion_templates.h"
#include "market/champions/champion_view_hooks.h"
#include "market/champions/champion_zoomn_book_ui.h"

namespace qm {
namespace {

// The collection screen with the market's champion book in its champions tab.
class CollectionChampionTabTest : public testing::CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        registerPurchasePopupTemplates();
        registerChampionTemplates();
        installChampionViewHooks();
        setTexts({{"collection_page", "Page {0}"}});
        setCards({{.id = "c_vessa", .realm = "Order", .type = "CHAMPION"},
                  {.id = "c_oren", .realm = "Chaos", .type = "CHAMPION"},
                  {.id = "or1", .realm = "Order"}});
        // Both champions are in the list but one is owned, which gives the tests an owned and an
        // unowned entry. The card or1 is no champion, so the book and the popup are expected to
        // hold two entries, not three.
        setList("StarterDeck", R"([{"champion": {"id": "c_vessa"}}, {"champion": {"id": "c_oren"}}])");
        ownChampion("c_vessa");
    }
    void TearDown() override {
        // The hooks are taken out before the base fixture tears down, the reverse of the order in
        // SetUp.
        uninstallChampionViewHooks();
        CollectionViewTest::TearDown();
    }
    // Looks the book up through the collection's current view on each call, and gives null while
    // that view does not exist.
    ChampionBookUI* championBook() {
        auto* view = DefineViews::find(ViewType::COLLECTION)->getView();
        return view ? view->getComponentInChildren<ChampionBookUI>(true) : nullptr;
    }
};

TEST_F(CollectionChampionTabTest, TheTabShowsTheBookAndTheBackKeyLeavesItsZoomFirst) {
    ASSERT_NE(openCollection(), nullptr);
    frames(3);
    ChampionBookUI* book = championBook();
    ASSERT_NE(book, nullptr) << "the market's book sits in the champions tab";
    EXPECT_FALSE(book->initialised) << "set up on the tab's first showing";
    auto* marks = DefineViews::find(ViewType::COLLECTION)->getView()->getComponentInChildren<BookMarksUI>(true);
    ASSERT_TRUE(world.driver.click(marks->championBookMark->gameObject().path()));
    frames(3);
    ASSERT_TRUE(book->initialised);
    ASSERT_EQ(book->_championsUI.size(), 2u);
    EXPECT_EQ(book->_champions.front()->idString, "c_vessa") << "owned first";

    // Index 1 is the unowned c_oren, because the owned c_vessa sorts first. Its entry can still be
    // zoomed.
    book->_championsUI[1]->onClickButton();
    frames(2);
    EXPECT_EQ(book->getMode(), ChampionBookUI::Mode::Zoom);
    ASSERT_TRUE(book->_decks.get()) << "the deck list bar is the book's";
    EXPECT_EQ(book->_decks->_mode, EditDecksUI::Mode::Champion);

    pressKey(engine::KeyCode::Escape);
    frames(4);
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::COLLECTION) << "the zoom took the key";
    EXPECT_EQ(book->getMode(), ChampionBookUI::Mode::Normal);
    EXPECT_EQ(book->currentPage, 1);
    EXPECT_EQ(book->_decks->_mode, EditDecksUI::Mode::Normal);
}

TEST_F(CollectionChampionTabTest, ANewDeckAsksForItsChampionInThePopup) {
    ASSERT_NE(openCollection(), nullptr);
    frames(3);
    engine::Recorder::current().clear();
    ASSERT_TRUE(world.driver.click(deckList()->_createButton->gameObject().path()));
    frames(3);
    engine::GameObject* popup = nullptr;
    // The popup is found by its controller's type rather than by a path, so the test does not
    // depend on where the screen is attached.
    for (auto* c : world.engine.findObjectsOfType<SelectChampionEditDeckController>())
        popup = &c->gameObject();
    ASSERT_NE(popup, nullptr) << "the champion choice opens";
    auto* choice = popup->getComponent<SelectChampionEditDeckController>();
    ASSERT_TRUE(choice->championGrid.get());
    EXPECT_EQ(choice->championGrid->championItems.size(), 2u);
}

}  // namespace
}  // namespace qm
