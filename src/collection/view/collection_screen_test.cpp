/*
 * Tests the collection screen as a player meets it: opened through the shell, turned by button,
 * tab and arrow key, and left with Escape. The fixture's cards give three pages, two of Order and
 * one of Chaos, so one run covers turning within a realm, crossing into another and a realm
 * without cards. Music and the pending action are read from the engine's recorder rather than from
 * the screen.
 */
#include <gtest/gtest.h>

#include "collection/model/cards_book.h"
#include "collection/view/book_marks_ui.h"
#include "collection/view/collection_view_fixture.h"
#include "engine/recorder.h"
#include "engine/ui/text.h"

namespace qm {
namespace {

class CollectionScreenTest : public testing::CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        setTexts({{"collection_page", "Page {0}"}});
        // Order fills two desktop pages (10 per page), Chaos one; no Light cards.
        setRealmCards({{"Order", 12}, {"Chaos", 3}});
    }
    // Looks among inactive children too, and finds the marks anew on each call, so no pointer is
    // kept from one view to the next.
    BookMarksUI* marks() {
        return DefineViews::find(ViewType::COLLECTION)
            ->getView()
            ->getComponentInChildren<BookMarksUI>(true);
    }
    // Gives the selected tab's object name, which is the realm's name, or an empty string when no
    // tab is selected.
    std::string selectedTab() {
        auto* current = marks()->currentTab;
        return current ? current->gameObject().name() : "";
    }
    std::string pageText() { return book()->pageNumber->text(); }
};

TEST_F(CollectionScreenTest, OpensFromTheMainMenuOnTheOrderPagesWithItsMusicAndTheDeckList) {
    // Emptied before opening, so that the count of one music entry covers this opening alone.
    engine::Recorder::current().clear();
    CollectionController* controller = openCollection();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::COLLECTION);
    EXPECT_EQ(selectedTab(), "Order");
    EXPECT_EQ(book()->cardsBook->cardsPerPage, 10) << "5.5 cells: 5 columns, two rows";
    EXPECT_EQ(engine::Recorder::current().count("music"), 1u);
    EXPECT_EQ(engine::Recorder::current().last("music")->payload, "music_collection");
    EXPECT_EQ(engine::Recorder::current().last("pending action done")->payload, "3");
    EXPECT_EQ(controller->editBars->getCurrentBar(), deckList());
    EXPECT_EQ(pageText(), "Page 1");

    // The first page comes one view per frame.
    std::vector<std::size_t> filled;
    // Sampling comes before the frame, so 11 samples have 10 frames between them, just enough for
    // ten views at one a frame.
    for (int i = 0; i < 11; ++i) {
        filled.push_back(book()->currentCardsUI.size());
        frame();
    }
    EXPECT_EQ(filled.back(), 10u);
    // The sizes are unsigned: a list that shrank between samples would wrap to a huge difference
    // and fail here as well.
    for (std::size_t i = 1; i < filled.size(); ++i)
        EXPECT_LE(filled[i] - filled[i - 1], 1u) << "frame " << i;
}

TEST_F(CollectionScreenTest, PagesTurnByButtonTabAndArrowKeyAndTheTabsFollow) {
    openCollection();
    frames(12);
    // Tries the fixed path first and falls back on the button's own path, so the click still goes
    // through the input driver if the hierarchy differs.
    ASSERT_TRUE(world.driver.click("ModalViews/Collections View/Books/Cards/CardBook/Next") ||
                world.driver.click(book()->nextButton->gameObject().path()));
    frames(4);
    EXPECT_EQ(book()->currentPage, 2);
    // Page 1 holds Or10 to Or19, which leaves two of the twelve Order cards for page 2.
    EXPECT_EQ(pageCards(), (std::vector<std::string>{"Or20", "Or21"}));
    EXPECT_EQ(selectedTab(), "Order");

    book()->next();
    EXPECT_EQ(book()->currentPage, 3);
    EXPECT_EQ(selectedTab(), "Chaos") << "a turn into another realm selects its tab";
    EXPECT_FALSE(book()->nextButton->gameObject().activeSelf()) << "the last page";

    world.driver.click(marks()->getLoreBookMarkButton(CardLores::Order)->gameObject().path());
    EXPECT_EQ(book()->currentPage, 1);
    EXPECT_EQ(selectedTab(), "Order");
    EXPECT_FALSE(book()->backButton->gameObject().activeSelf());

    world.engine.keyboard().press(engine::KeyCode::RightArrow);
    frame();
    EXPECT_EQ(book()->currentPage, 2) << "a held key turns at once";
    // Released after a single frame, so that the held key does not go on turning pages during the
    // checks that follow.
    world.engine.keyboard().release(engine::KeyCode::RightArrow);
    frame();

    EXPECT_FALSE(marks()->getLoreBookMarkButton(CardLores::Light)->gameObject().activeSelf())
        << "the tab of an empty realm hides";
    EXPECT_TRUE(marks()->getLoreBookMarkButton(CardLores::Chaos)->gameObject().activeSelf());
}

TEST_F(CollectionScreenTest, TheEditorsNameStartsRightOfTheHeadersBackAndTabCaptionsKeepOneLine) {
    // The captions are looked up while the view is being built, so these texts must be set before
    // the screen opens.
    setTexts({{"collection_tab_champions", "Champions"}, {"collection_tab_cosmetics", "Cosmetics"}});
    openCollection();
    engine::GameObject* view = DefineViews::find(ViewType::COLLECTION)->getView();
    ASSERT_NE(view, nullptr);
    engine::GameObject* bar = view->find("Bars/DeckEditor");
    engine::GameObject* name = view->find("Bars/DeckEditor/Title/Name");
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(name, nullptr);
    engine::Vector3 barCorners[4], nameCorners[4];
    bar->rectTransform()->getWorldCorners(barCorners);
    name->rectTransform()->getWorldCorners(nameCorners);
    // World width divided by local width gives the canvas scale; dividing by it brings the
    // measured distance back to layout units. The name must then start at least 130 - 20 = 110
    // units into the bar.
    const float scale = (barCorners[2].x - barCorners[0].x) / bar->rectTransform()->rect().width;
    // The header's Back button spans 10 to 130 of the screen's 1920; the bar starts at 20.
    EXPECT_GE((nameCorners[0].x - barCorners[0].x) / scale, 130.f - 20.f);
    for (const char* tab : {"Champions", "Cosmetics"}) {
        SCOPED_TRACE(tab);
        engine::GameObject* caption = view->find(std::string("Books/BookMarks/") + tab + "/Text");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->getComponent<engine::Text>()->lineCount(), 1u);
    }
}

// With no popup, panel or drag open, the press gets through to the deck list, the current bar,
// whose back action leaves the screen.
TEST_F(CollectionScreenTest, BackFromTheDeckListLeavesForTheMainMenu) {
    openCollection();
    pressKey(engine::KeyCode::Escape);
    frames(4);
    EXPECT_EQ(manager().getCurrentViewType(), ViewType::MAIN);
}

}  // namespace
}  // namespace qm
