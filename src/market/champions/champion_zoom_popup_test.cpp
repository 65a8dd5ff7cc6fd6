/*
 * Checks the zoom popup from both sides: built by hand and closed or bought from, and opened by a
 * champion entry that has zoom switched on. Navigation is read from the engine recorder, whose
 * lines are cleared before the action under test so that only that action counts. Frame steps
 * matter, because the market opens when the popup is destroyed and not when the button is clicked.
 */
#include "market/champions/champion_zoom_popup.h"

#include <gtest/gtest.h>

#include "core/content/champion.h"
#include "core/services/data_store.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_factory.h"
#include "market/champions/champion_book_ui.h"
#include "market/champions/champion_grid_test_fixture.h"

namespace qm {
namespace {

class ChampionZoomTest : public testing::ChampionGridTest {
  protected:
    // Wires only the entry and the two descriptions, each with a title. The abilities and the
    // description texts stay unset, so init also runs through its null checks. The object name
    // "ChampionZoom" shows up again in the expected exit line.
    ChampionOnBookZoomController* open(const std::string& id) {
        auto* root = engine::UiFactory::object("ChampionZoom", world.canvas);
        auto* popup = root->addComponent<ChampionOnBookZoomController>();
        auto* entry = engine::UiFactory::object("Entry", root)->addComponent<ChampionOnBookUI>();
        entry->_nameText = engine::UiFactory::text("Name", &entry->gameObject(), "");
        popup->_championOnBook = entry;
        for (auto* d : {&popup->_description, &popup->_descriptionBuy}) {
            *d = engine::UiFactory::object("Description", root)->addComponent<ChampionDescriptionUI>();
            (*d)->_title = engine::UiFactory::text("Title", &(*d)->gameObject(), "");
        }
        popup->init(ChampionsManager::getChampion(id), nullptr);
        return popup;
    }
};

// The two ids differ only in ownership for this test: c_vessa is in the user's inventory and
// c_oren is not, so each shows exactly one of the two descriptions.
TEST_F(ChampionZoomTest, OwnedOrNotDecidesTheDescriptionAndTheEntryTakesNoClicks) {
    struct Case {
        const char* id;
        bool owned;
    } cases[] = {{.id = "c_vessa", .owned = true}, {.id = "c_oren", .owned = false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        auto* popup = open(c.id);
        EXPECT_EQ(popup->_description->gameObject().activeSelf(), c.owned);
        EXPECT_EQ(popup->_descriptionBuy->gameObject().activeSelf(), !c.owned);
        EXPECT_FALSE(popup->_championOnBook->_enableClick);
        engine::Recorder::current().clear();
        popup->_championOnBook->onClickButton();
        EXPECT_TRUE(recordedLines({"open"}).empty());
    }
}

// The plain close comes first as the control: same champion, same step, and no screen opened. Only
// the buy click may lead to the market.
TEST_F(ChampionZoomTest, BuyOpensTheChampionTabOnlyOnceThePopupIsGone) {
    auto* popup = open("c_oren");
    engine::Recorder::current().clear();
    popup->close();
    world.engine.step(1.0 / 60);
    EXPECT_TRUE(recordedLines({"open"}).empty()) << "a plain close goes nowhere";

    popup = open("c_oren");
    engine::Recorder::current().clear();
    popup->onClickBuy();
    // Right after the click only the exit is expected; the market line is checked after the step,
    // when the popup is gone.
    EXPECT_EQ(recordedLines({"exit"}), std::vector<std::string>{"exit Canvas/ChampionZoom"});
    world.engine.step(1.0 / 60);
    EXPECT_EQ(recordedLines({"open"}), std::vector<std::string>{"open MARKET_CHAMPIONS"});
    // The champion reaches the market through the session store, so the store must hold the one
    // that was zoomed.
    const auto stored = DataStore::session().GetData<Champion>();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->idString, "c_oren");
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(ChampionZoomTest, AZoomingEntryOpensThePopupOnItsChampionThenCallsBack) {
    // The template name has to match the one the entry's zoom opens. The popup made here has no
    // descriptions or abilities, which its init tolerates.
    world.engine.registerTemplate("Champion Zoom Popup", [](engine::GameObject& g) {
        auto* popup = g.addComponent<ChampionOnBookZoomController>();
        popup->_championOnBook = engine::UiFactory::object("Entry", &g)->addComponent<ChampionOnBookUI>();
    });
    auto* entry = engine::UiFactory::object("Entry", world.canvas)->addComponent<ChampionOnBookUI>();
    std::vector<std::string> clicked;
    // The second argument turns zooming on; the popup's own entry gets false there. Both the popup
    // and the callback must receive c_alba.
    entry->init(ChampionsManager::getChampion("c_alba"), true,
                [&](std::shared_ptr<Champion> c) { clicked.push_back(c->idString); }, nullptr);
    entry->onClickButton();
    EXPECT_EQ(recordedLines({"open"}), std::vector<std::string>{"open CHAMPION_ZOOM"});
    EXPECT_EQ(clicked, std::vector<std::string>{"c_alba"});
    ChampionOnBookZoomController* popup = nullptr;
    // The popup is created by the click, so the test has no pointer to it and looks for it among
    // the canvas children.
    for (auto* child : world.canvas->children())
        if (auto* p = child->getComponent<ChampionOnBookZoomController>())
            popup = p;
    ASSERT_TRUE(popup);
    ASSERT_TRUE(popup->_champion);
    EXPECT_EQ(popup->_champion->idString, "c_alba");
    // With clicks off the callback must not run again, so the list keeps its single entry.
    entry->setEnableClick(false);
    entry->onClickButton();
    EXPECT_EQ(clicked.size(), 1u) << "clicks off";
}

}  // namespace
}  // namespace qm
