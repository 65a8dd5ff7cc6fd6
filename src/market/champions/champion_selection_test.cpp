/*
 * Drives the champion pickers over a small grid and checks what they leave behind: the detail
 * panel's name, the champion held in the session, the recorded exit, open and sound lines, and the
 * callbacks. The base fixture supplies the engine world and the grid, and the tests add a
 * controller by hand. The two that build their list on start are wired first and then run by one
 * engine step. The switch offer needs no step, as its click handlers are called directly.
 */
#include "market/champions/champion_selection.h"

#include <gtest/gtest.h>

#include "core/services/data_store.h"
#include "market/champions/champion_grid_test_fixture.h"
#include "market/champions/champion_panel_ui.h"

namespace qm {
namespace {

class ChampionSelectionTest : public testing::ChampionGridTest {
  protected:
    void SetUp() override {
        ChampionGridTest::SetUp();
        panel = engine::UiFactory::object("Panel", world.canvas)->addComponent<ChampionPanelUI>();
        panel->_nameText = engine::UiFactory::text("Name", &panel->gameObject(), "");
        // Hidden at first, so the selector test can tell that the automatic first selection turned
        // the panel on.
        panel->gameObject().setActive(false);
    }
    // Reads the champion back from the session store, where the click handlers put it, and gives
    // the word "none" when the store has none.
    std::string current() const {
        const auto champion = DataStore::session().GetData<Champion>();
        return champion ? champion->idString : "none";
    }
    // The new deck's champion popup, started; its choices go to `handed` as "id|realm".
    void openDeckPopup() {
        // The grid and the callback must be in place before the step, because the step runs start,
        // which builds the list and makes the automatic first selection. A callback set later
        // could not show that this selection stays unreported.
        auto* screen = engine::UiFactory::object("ForDeck", world.canvas);
        auto* popup = screen->addComponent<SelectChampionEditDeckController>();
        popup->championGrid = grid;
        popup->_notifyOnSelectedChampion = [this](const std::string& id, const std::string& realm) {
            handed.push_back(id + "|" + realm);
        };
        world.engine.step(1.0 / 60);
    }
    ChampionPanelUI* panel = nullptr;
    std::vector<std::string> handed;
};

TEST_F(ChampionSelectionTest, TheSelectorListsOwnedOnlyAndShowsTheFirstAtOnce) {
    auto* screen = engine::UiFactory::object("Selector", world.canvas);
    auto* selector = screen->addComponent<SelectChampionController>();
    selector->championGrid = grid;
    selector->_championPanel = panel;
    selector->_messageNotCompleteDeck = engine::UiFactory::object("Message", screen);
    selector->_buttonContinue = engine::UiFactory::object("Continue", screen);
    std::vector<std::string> chosen;
    selector->setOnClick([&](const Champion& c) { chosen.push_back(c.idString); });
    world.engine.step(1.0 / 60);

    EXPECT_EQ(order(), (std::vector<std::string>{"c_brann", "c_vessa"}));
    EXPECT_TRUE(panel->gameObject().activeSelf());
    EXPECT_EQ(panel->_nameText->text(), "Brann");
    EXPECT_FALSE(selector->_messageNotCompleteDeck->activeSelf());
    EXPECT_EQ(recordedLines({"fight button"}), std::vector<std::string>{"fight button Continue on"});

    // A cell click moves the selection and the panel; the opener is called by onClickSelect. One
    // entry in the list after both calls shows that the click itself reported nothing.
    cell("c_vessa").onClick();
    EXPECT_EQ(panel->_nameText->text(), "Vessa");
    selector->onClickSelect();
    EXPECT_EQ(chosen, std::vector<std::string>{"c_vessa"});
    selector->setOnClick({});
    selector->onClickSelect();  // no opener: nothing to call
    EXPECT_EQ(chosen.size(), 1u);
    selector->setCanSelectChampion(false);
    EXPECT_TRUE(selector->_messageNotCompleteDeck->activeSelf());
}

TEST_F(ChampionSelectionTest, TheNewDeckPopupIgnoresTheBuildsSelectionAndSendsUnownedToTheMarket) {
    openDeckPopup();
    EXPECT_EQ(grid->championItems.size(), 4u) << "unowned listed too";
    EXPECT_TRUE(handed.empty()) << "the automatic first selection is no choice";

    // Drops the lines recorded while the popup was built, so the comparison below sees just what
    // the click caused.
    engine::Recorder::current().clear();
    cell("c_oren").onClick();
    EXPECT_TRUE(handed.empty());
    EXPECT_EQ(current(), "c_oren");
    // The order matters here: the popup leaves before the market opens. The unowned champion is
    // already in the session by then, though nothing was handed to the callback.
    EXPECT_EQ(recordedLines({"exit", "open", "sfx"}),
              (std::vector<std::string>{"exit Canvas/ForDeck", "open MARKET_CHAMPIONS",
                                        "sfx ui_gen_store:UI_GAME", "sfx ui_gen_select:"}));
}

TEST_F(ChampionSelectionTest, TheNewDeckPopupHandsAnOwnedChampionBack) {
    openDeckPopup();
    engine::Recorder::current().clear();
    cell("c_vessa").onClick();
    // The realm comes over empty, which leaves the bar at the end of the joined text.
    EXPECT_EQ(handed, std::vector<std::string>{"c_vessa|"});
    EXPECT_EQ(recordedLines({"exit", "open"}), std::vector<std::string>{"exit Canvas/ForDeck"});
}

TEST_F(ChampionSelectionTest, TheBaseIgnoresTheShownChampionUnlessForced) {
    struct Base : ChampionsBaseController {
        int told = 0;
        void onChampionSelected(ChampionGridItemRefs&) override { ++told; }
    };
    auto* base = engine::UiFactory::object("Base", world.canvas)->addComponent<Base>();
    base->championPanel = panel;
    setup(ChampionGridType::STORE);
    // Counted through: the first click on c_oren tells once, the second is ignored as c_oren is
    // already shown, c_alba makes two, and the forced repeat of c_alba makes three.
    base->onChampionAvatarClicked(cell("c_oren"));
    base->onChampionAvatarClicked(cell("c_oren"));
    EXPECT_EQ(base->told, 1);
    EXPECT_EQ(current(), "c_oren");
    EXPECT_EQ(panel->_nameText->text(), "Oren");
    base->onChampionAvatarClicked(cell("c_alba"));
    EXPECT_EQ(base->getUserSelect(), "c_alba");
    base->forceChampionUpdate = true;
    base->onChampionAvatarClicked(cell("c_alba"));
    EXPECT_EQ(base->told, 3);
}

TEST_F(ChampionSelectionTest, OnlyTheFirstSwitchInAProcessLeadsToTheDeckChoice) {
    // The flag is static and outlives a popup, so it is set again here to keep the result
    // independent of tests that ran earlier in the process.
    SuggestChampionController::_firstTimeLose = true;
    std::vector<std::string> exits;
    MarketHooks::current().startExitBattle = [&](bool switchChampion) {
        exits.push_back(switchChampion ? "switch" : "stay");
    };
    for (int i = 0; i < 2; ++i)
        engine::UiFactory::object("Suggest", world.canvas)
            ->addComponent<SuggestChampionController>()
            ->onClickSwitch();
    engine::UiFactory::object("Suggest", world.canvas)
        ->addComponent<SuggestChampionController>()
        ->onClickNoThanks();
    // In test mode the popup does not reach the battle exit hook, so four popups leave three
    // entries.
    auto* test = engine::UiFactory::object("Suggest", world.canvas)->addComponent<SuggestChampionController>();
    test->setTest(true);
    test->onClickNoThanks();
    EXPECT_EQ(exits, (std::vector<std::string>{"switch", "stay", "stay"}));
}

}  // namespace
}  // namespace qm
