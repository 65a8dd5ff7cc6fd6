/*
 * Builds the champion templates by name in a test world and works them as a player would. Each
 * test makes one template, lets a frame pass so that its controller can fill lists and panels,
 * then presses buttons or calls cell clicks and checks what comes out. Results are seen in three
 * ways: a callback that collects ids, the lines of the engine's recorder, and the controllers' own
 * fields. The fixture supplies the world, the canvas and the champions; in these tests Brann and
 * Vessa are the owned ones.
 */
#include "market/champions/champion_templates.h"

#include <gtest/gtest.h>

#include "engine/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_grid_test_fixture.h"
#include "market/champions/champion_panel_ui.h"
#include "market/champions/champion_selection.h"
#include "market/champions/champion_zoom_popup.h"
#include "market/champions/champion_zoomn_book_ui.h"
#include "market/champions/realms.h"
#include "shell/menu_controller.h"

namespace qm {
namespace {

class ChampionTemplatesTest : public testing::ChampionGridTest {
  protected:
    void SetUp() override {
        ChampionGridTest::SetUp();
        registerPurchasePopupTemplates();
        registerChampionTemplates();
        // The checks on shown text depend on these entries: the panel's "Brann" comes from
        // "n_brann", and "Page {0}" filled with 1 gives the book's "Page 1".
        setTexts({{"n_vessa", "Vessa"}, {"n_oren", "Oren"}, {"n_alba", "Alba"}, {"n_brann", "Brann"},
                  {"collection_page", "Page {0}"}});
    }
    // Without a parent the object goes under the canvas. The one frame stepped here is what lets
    // the tests read filled lists straight away. A failed build is reported with the template's
    // name and still returns null, because EXPECT does not end the test.
    engine::GameObject* make(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject* made = world.engine.instantiate(name, parent ? parent : world.canvas);
        EXPECT_NE(made, nullptr) << name;
        world.engine.step(1.0 / 60);
        return made;
    }
    // The ids come in cell order, so one comparison checks both which champions are listed and how
    // they are sorted.
    static std::vector<std::string> cells(const ChampionGrid& grid) {
        std::vector<std::string> out;
        for (const auto& c : grid.championItems)
            out.push_back(c->champion()->idString);
        return out;
    }
};

TEST_F(ChampionTemplatesTest, TheSelectorListsOwnedChampionsAndItsContinueHandsOneBack) {
    auto* view = make("Select Champion View");
    auto* selector = view->getComponent<SelectChampionController>();
    ASSERT_NE(selector, nullptr);
    ASSERT_TRUE(selector->championGrid.get());
    EXPECT_EQ(cells(*selector->championGrid), (std::vector<std::string>{"c_brann", "c_vessa"}))
        << "owned only, by name";
    ASSERT_TRUE(selector->_championPanel.get());
    EXPECT_TRUE(selector->_championPanel->gameObject().activeSelf()) << "the first is shown at once";
    EXPECT_EQ(selector->_championPanel->_nameText->text(), "Brann");
    EXPECT_FALSE(selector->_messageNotCompleteDeck->activeSelf());
    std::vector<std::string> chosen;
    selector->setOnClick([&](const Champion& c) { chosen.push_back(c.idString); });
    // Cell 1 is Vessa, while Brann was selected at the start, so the result shows that the click
    // moved the selection. The single entry in `chosen` also shows that the click and the continue
    // button together hand back one champion, not two.
    selector->championGrid->championItems[1]->onClick();
    selector->_buttonContinue->getComponent<engine::Button>()->press();
    EXPECT_EQ(chosen, std::vector<std::string>{"c_vessa"});
}

TEST_F(ChampionTemplatesTest, TheNewDecksChoiceListsEveryChampionAndWaitsForAClick) {
    auto* popup = make("SelectChampionEditDeck Popup");
    auto* choice = popup->getComponent<SelectChampionEditDeckController>();
    ASSERT_NE(choice, nullptr);
    std::vector<std::string> chosen;
    choice->_notifyOnSelectedChampion = [&](const std::string& id, const std::string&) {
        chosen.push_back(id);
    };
    ASSERT_TRUE(choice->championGrid.get());
    EXPECT_EQ(choice->championGrid->championItems.size(), 4u) << "owned or not";
    EXPECT_TRUE(chosen.empty()) << "the build's own selection hands nothing back";
    // Alba would come first by name but is not owned. Cell 0 is still expected to be Brann, so the
    // order here is not by name alone.
    choice->championGrid->championItems[0]->onClick();
    EXPECT_EQ(chosen, std::vector<std::string>{"c_brann"});
}

TEST_F(ChampionTemplatesTest, TheZoomPopupClosesOnTheBackKeyAndOnAClick) {
    for (const bool backKey : {true, false}) {
        SCOPED_TRACE(backKey ? "back key" : "click");
        auto* popup = make("Champion Zoom Popup");
        auto* zoom = popup->getComponent<ChampionOnBookZoomController>();
        ASSERT_NE(zoom, nullptr);
        ASSERT_TRUE(zoom->_championOnBook.get()) << "the entry is made inside";
        zoom->init(ChampionsManager::getChampion("c_oren"), nullptr);
        EXPECT_TRUE(zoom->_descriptionBuy->gameObject().activeSelf()) << "Oren is not owned";
        EXPECT_FALSE(zoom->_description->gameObject().activeSelf());
        // Lines recorded while the popup was made and filled are dropped, so the count of one
        // "exit" belongs to the closing alone.
        engine::Recorder::current().clear();
        if (backKey)
            popup->getComponent<MenuController>()->backButtonCallback();
        else
            popup->find("Dim")->getComponent<engine::Button>()->press();
        EXPECT_EQ(recordedLines({"exit"}).size(), 1u);
        // Each pass makes its own popup. The first must be gone before the second is made, or two
        // would stand on the canvas at once.
        destroyNow(popup);
    }
}

TEST_F(ChampionTemplatesTest, TheCollectionBookPagesEntriesAndZoomsIntoItsOwnPages) {
    engine::Screen::setSize(1024, 768);
    auto* area = engine::UiFactory::object("Section", world.canvas, {820.f, 800.f});
    // The book is built under an inactive parent, like a tab not yet opened. It becomes active
    // only with the later setActive(true), and the page size is read after the frame that follows.
    area->setActive(false);
    auto* book = make(kCollectionChampionBookTemplate, area)->getComponent<ChampionBookUI>();
    ASSERT_NE(book, nullptr);
    area->setActive(true);
    world.engine.step(1.0 / 60);
    // Cells 210 wide: (820 + 100) / 210 = 4.4 -> 4, three columns of two rows.
    EXPECT_EQ(book->itemsPerPage, 6);
    // Six places on a page are enough for the four champions, so all of them have an entry on page
    // 1 and an entry's index equals its index in `_champions`.
    ASSERT_EQ(book->_championsUI.size(), 4u);
    EXPECT_EQ(book->pageNumber->text(), "Page 1");
    book->_championsUI[2]->gameObject().getComponent<engine::Button>()->press();
    EXPECT_EQ(book->getMode(), ChampionBookUI::Mode::Zoom);
    // With the screen set to 1024 by 768 the normal zoom page is the one expected to open, and the
    // wide one has to stay hidden.
    ASSERT_EQ(book->championZoomBook.get(), book->_championBookNormal.get());
    EXPECT_TRUE(book->championZoomBook->gameObject().activeSelf());
    EXPECT_EQ(book->championZoomBook->getChampion(), book->_champions[2]);
    EXPECT_FALSE(book->_championBookWidth->gameObject().activeSelf());
}

TEST_F(ChampionTemplatesTest, ALongChampionTitleShrinksOntoOneLineWhole) {
    // `width` is the room the name has in that template and `fullSize` the font size it uses when
    // nothing has to shrink.
    struct Case {
        const char* entry;
        float width;
        int fullSize;
    };
    // The book's entries and the cells of the champion choices (a new deck's, the selector's).
    for (const Case& c : {Case{kChampionBookEntryTemplate, 200.f, 22},
                          Case{kChampionSelectorCellTemplate, 160.f, 20}}) {
        SCOPED_TRACE(c.entry);
        engine::GameObject* entry = make(c.entry);
        ASSERT_NE(entry, nullptr);
        engine::GameObject* name = entry->find("Name");
        ASSERT_NE(name, nullptr);
        auto* label = name->getComponent<engine::Text>();
        ASSERT_NE(label, nullptr);
        label->setText("Vessa, Hollow Queen of Night");
        EXPECT_EQ(label->lineCount(), 1u) << "no word lost below the line";
        // The half unit allows for rounding in the measured text width.
        EXPECT_LE(label->layout().width(), c.width + 0.5f);
        EXPECT_LT(label->layout().usedFontSize(), c.fullSize);
        // The same label is used again, which shows that the size is worked out anew for each text
        // and a shrunken title does not leave later names small.
        label->setText("Oren");
        EXPECT_EQ(label->layout().usedFontSize(), c.fullSize) << "a short name keeps the full size";
    }
}

TEST_F(ChampionTemplatesTest, TheRealmsPopupShowsTheTutorialChampionAndItsOkReportsTheClose) {
    // The popup is given no champion by the test; it looks this one up by id while make() runs.
    // The record must therefore be listed first, and its id must match the one checked below.
    setList("Champion", R"([{"idString": "4fbd7927e4b0886cec4e295c", "name": "Tutor", "cardType": "CHAMPION",
        "itemType": "Champion"}])");
    auto* popup = make("RealmsInfo Popup");
    auto* realms = popup->getComponent<RealmsInfoController>();
    ASSERT_NE(realms, nullptr);
    ASSERT_TRUE(realms->_championFrame.get()) << "the entry is made inside";
    ASSERT_TRUE(realms->_championFrame->_champion);
    EXPECT_EQ(realms->_championFrame->_champion->idString, "4fbd7927e4b0886cec4e295c");
    engine::Recorder::current().clear();
    popup->find("Panel/Close")->getComponent<engine::Button>()->press();
    EXPECT_EQ(recordedLines({"tutorial ui action"}).size(), 1u);
}

}  // namespace
}  // namespace qm
