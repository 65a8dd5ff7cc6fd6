#include "market/champions/champion_book_ui.h"

#include <gtest/gtest.h>

#include "engine/screen.h"
#include "market/champions/champion_grid_test_fixture.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions/sort_champions_button.h"

namespace qm {
namespace {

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
    EXPECT_TRUE(ChampionBookUI::isWide(1920, 1080));
    EXPECT_FALSE(ChampionBookUI::isWide(1700, 1000)) << "exactly 1.7 is the normal page";
    EXPECT_FALSE(ChampionBookUI::isWide(1024, 768));
    EXPECT_FALSE(ChampionBookUI::isWide(1024, 0));
}

class ChampionBookTest : public testing::ChampionGridTest {
  protected:
    void SetUp() override {
        ChampionGridTest::SetUp();
        setTexts({{"n_vessa", "Vessa"}, {"n_oren", "Oren"}, {"n_alba", "Alba"}, {"n_brann", "Brann"},
                  {"collection_page", "Page {0}"}, {"collection_nothing_to_display", "Nothing"}});
        world.engine.registerTemplate("BookEntry", [](engine::GameObject& g) {
            g.addComponent<ChampionOnBookUI>();
        });
        engine::Screen::setSize(1024, 768);
        auto* root = engine::UiFactory::object("Book", world.canvas);
        root->setActive(false);
        book = root->addComponent<ChampionBookUI>();
        book->entryTemplate = "BookEntry";
        book->background = engine::UiFactory::object("Area", root, {300.f, 400.f});
        book->content = engine::UiFactory::object("Page", root);
        book->content->addComponent<engine::GridLayoutGroup>()->cellSize = {200.f, 200.f};
        book->pageNumber = engine::UiFactory::text("PageNumber", root, "");
        book->_nextButton = engine::UiFactory::object("Next", root);
        book->_backButton = engine::UiFactory::object("Back", root);
        for (auto* zoom : {&book->_championBookNormal, &book->_championBookWidth}) {
            *zoom = engine::UiFactory::object("Zoom", root)->addComponent<ChampionPanelUI>();
            (*zoom)->_nameText = engine::UiFactory::text("Name", &(*zoom)->gameObject(), "");
        }
        book->_sortButtonNormal = engine::UiFactory::object("SortNormal", root)->addComponent<SortChampionsButton>();
        book->_sortButtonWidth = engine::UiFactory::object("SortWide", root)->addComponent<SortChampionsButton>();
    }
    std::vector<std::string> entries() const {
        std::vector<std::string> out;
        for (auto& e : book->_championsUI)
            out.push_back(e->_champion->idString);
        return out;
    }
    ChampionBookUI* book = nullptr;
};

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

    engine::Recorder::current().clear();
    book->_championsUI[1]->onClickButton();
    EXPECT_EQ(recordedLines({"sfx", "open"}),
              std::vector<std::string>{"sfx ui_collection_champ_select.wav:"})
        << "book entries do not open the zoom popup";
    EXPECT_EQ(book->getMode(), ChampionBookUI::Mode::Zoom);
    EXPECT_EQ(book->currentPage, 4) << "the fourth champion";
    EXPECT_EQ(book->itemsPerPage, 1);
    EXPECT_TRUE(book->_championBookNormal->gameObject().activeSelf());
    EXPECT_EQ(book->_championBookNormal->_nameText->text(), "Oren");
    EXPECT_FALSE(book->_sortButtonNormal->gameObject().activeSelf());
    book->back();
    EXPECT_EQ(book->_championBookNormal->_nameText->text(), "Alba");

    EXPECT_TRUE(book->onBackButtonPressed());
    EXPECT_EQ(book->getMode(), ChampionBookUI::Mode::Normal);
    EXPECT_EQ(book->currentPage, 1);
    EXPECT_FALSE(book->onBackButtonPressed());
}

TEST_F(ChampionBookTest, SortingShowsPageOneInTheNewOrder) {
    book->init();
    book->next();
    ChampionsManager::setSortMode(ChampionsManager::orderBy::Ascension);
    book->onClickSortChampions();
    EXPECT_EQ(book->currentPage, 1);
    EXPECT_EQ(entries(), (std::vector<std::string>{"c_brann", "c_vessa"})) << "Brann is level 2";
}

TEST_F(ChampionBookTest, AWideScreenUsesTheWideZoomPage) {
    engine::Screen::setSize(1920, 1080);
    book->init();
    EXPECT_EQ(book->championZoomBook.get(), book->_championBookWidth.get());
    EXPECT_FALSE(book->_sortButtonNormal->gameObject().activeSelf());
    EXPECT_TRUE(book->_sortButtonWidth->gameObject().activeSelf());
}

TEST_F(ChampionBookTest, AnEmptyBookSaysSoAndHidesBothButtons) {
    setList("StarterDeck", "[]");
    book->init();
    EXPECT_EQ(book->pageNumber->text(), "Nothing");
    EXPECT_FALSE(book->_nextButton->activeSelf());
    EXPECT_FALSE(book->_backButton->activeSelf());
}

}  // namespace
}  // namespace qm
