/*
 * Opens the deck choice for different kinds of battle and checks the list, the buttons and where
 * each exit leads. A test first sets the decks and calls prepare(), which puts a battle into the
 * session, and then calls openChoice(), since the controller reads that battle once when it
 * starts. Clicks go through the deck items or the controller's own handlers, and frames() lets a
 * change of view settle. Outcomes are read from the battle object, the stored selection, the menu
 * and the recorded events.
 */
#include "collection/view/deck_choice/select_deck_controller.h"

#include <gtest/gtest.h>

#include "battle/flow/battle_info.h"
#include "collection/model/deck_for_edit.h"
#include "collection/view/collection_view_fixture.h"
#include "collection/view/deck_choice/select_deck_grid_ui.h"
#include "core/content/campaign.h"
#include "core/content/mode_records.h"
#include "core/services/data_store.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite_effect.h"
#include "engine/ui/text.h"
#include "shell/menu_manager.h"
#include "ui/toggle_group_custom.h"

namespace qm {
namespace {

// Plain is a BattleInfo with no mode set on it, used where the kind of battle should not matter.
enum class Battle { Campaign, Solo, Versus, Challenge, Practice, Plain };

// Helpers to build a battle, open the view and read back what it shows.
class SelectDeckTest : public testing::CollectionViewTest {
  protected:
    // The three champions belong to different realms, so a realm toggle picks out the decks of
    // exactly one of them.
    void SetUp() override {
        CollectionViewTest::SetUp();
        setTexts({{"button_create", "Create"}, {"button_edit_deck", "Edit deck"},
                  {"select_deck_title", "Choose a deck"}});
        setCards({{.id = "champ_a", .realm = "Order", .type = "CHAMPION"},
                  {.id = "champ_b", .realm = "Chaos", .type = "CHAMPION"},
                  {.id = "champ_c", .realm = "Light", .type = "CHAMPION"}});
        for (const char* id : {"champ_a", "champ_b", "champ_c"})
            ownChampion(id);
        registerView("Campaign View");
    }

    // Returns the inventory's own pointer, which lets the play test compare champions by identity.
    static std::shared_ptr<UserChampion> owned(const std::string& id) {
        return inventory().GetUserChampion(id);
    }
    // Returns the same object that it stores in the session, so a test can watch the controller
    // write decks into it. The champion argument matters for Solo and Versus alone. Call it before
    // openChoice().
    std::shared_ptr<BattleInfo> prepare(Battle kind, const std::string& champion = "champ_a") {
        std::shared_ptr<BattleInfo> info;
        switch (kind) {
            case Battle::Campaign:
                info = std::make_shared<BattleInfo>();
                info->campaign = std::make_shared<Campaign>();
                info->mission = std::make_shared<Mission>();
                info->mission->id = 7;
                break;
            case Battle::Solo:
                info = BattleInfo::createSoloBattleInfo(owned(champion), nullptr,
                                                        std::make_shared<SoloMatch>());
                break;
            case Battle::Versus:
                info = BattleInfo::createVersusBattleInfo();
                info->userChampion = owned(champion);
                break;
            case Battle::Challenge: info = BattleInfo::createChallengeBattleInfo(); break;
            case Battle::Practice: info = BattleInfo::createPvPTrainBattleInfo(); break;
            case Battle::Plain: info = std::make_shared<BattleInfo>(); break;
        }
        DataStore::session().UpdateOrAddData(info);
        return info;
    }
    // MAIN is opened first so that there is a view to go back to. Gives null if the choice did not
    // open, so callers assert on the result.
    SelectDeckController* openChoice() {
        open(ViewType::MAIN);
        engine::GameObject* view = open(ViewType::SELECT_DECK, true);
        return view ? view->getComponent<SelectDeckController>() : nullptr;
    }
    // Names of the active items in child order. Items hidden by a filter are inactive and left
    // out, as are children that are not deck items.
    static std::vector<std::string> shownItems(const SelectDeckController& c) {
        std::vector<std::string> out;
        engine::GameObject* content = c._selectDeckGrid->_content.get();
        for (auto* child : content->children())
            if (child->activeSelf())
                if (auto* item = child->getComponent<SelectDeckItemUI>())
                    out.push_back(item->deck->getName());
        return out;
    }
    // Turns no selection into an empty name, so the case tables can state it as text.
    static std::string selected(const SelectDeckController& c) {
        const auto deck = c._selectDeckGrid->getSelectedDeck();
        return deck ? deck->getName() : "";
    }
    // Reads the state from interactable and cross-checks the grey effect; a button without that
    // effect counts as not greyed.
    static bool playEnabled(const SelectDeckController& c) {
        auto* play = c._startBattleButton.get();
        const auto* grey = play->gameObject().getComponent<engine::SpriteEffect>();
        const bool greyed = grey && grey->enabled();
        EXPECT_EQ(play->interactable, !greyed) << "the off look goes with the off state";
        return play->interactable;
    }
    // Payloads of the events with this name, in the order they were recorded since the last clear.
    static std::vector<std::string> recorded(const char* name) {
        std::vector<std::string> out;
        for (const auto& e : engine::Recorder::current().eventsNamed(name))
            out.push_back(e.payload);
        return out;
    }
    // Finds a listed item by its deck's name, or null. The decks within a test have different
    // names, so the first match is the right one.
    static SelectDeckItemUI* item(const SelectDeckController& c, const std::string& name) {
        for (const auto& ref : c._selectDeckGrid->listDecksUi())
            if (ref.get() && ref->deck->getName() == name)
                return ref.get();
        return nullptr;
    }
};

// Covers both outcomes for a stored deck, ignored and kept, and a fixed champion who has no deck
// at all.
TEST_F(SelectDeckTest, AFixedChampionListsOnlyItsDecksAndIgnoresAStoredDeckOfAnother) {
    struct Case {
        const char* name;
        Battle battle;
        std::string champion;
        std::vector<std::string> items;
        std::string selected;
        bool playShown, playEnabled, emptyShown;
        std::string editText;
    };
    const Case cases[] = {
        {.name = "solo: the stored solo deck of champ_b is ignored, champ_a's first is chosen",
         .battle = Battle::Solo, .champion = "champ_a", .items = {"Alpha", "Gamma"},
         .selected = "Alpha", .playShown = true, .playEnabled = true, .emptyShown = false,
         .editText = "Edit deck"},
        {.name = "versus: the stored deck belongs to champ_b and is kept",
         .battle = Battle::Versus, .champion = "champ_b", .items = {"Beta"}, .selected = "Beta",
         .playShown = true, .playEnabled = true, .emptyShown = false, .editText = "Edit deck"},
        {.name = "solo with a champion without decks: play disabled, not hidden",
         .battle = Battle::Solo, .champion = "champ_c", .items = {}, .selected = "",
         .playShown = true, .playEnabled = false, .emptyShown = true, .editText = "Create"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // champ_a has two decks, champ_b one and champ_c none, which gives the three list lengths
        // the cases expect.
        setDecks({deck("d1", "champ_a", "Alpha", 24), deck("d2", "champ_b", "Beta", 24),
                  deck("d3", "champ_a", "Gamma", 24)});
        // d2 is stored for solo and for other battles alike, so a case finds a deck of champ_b
        // whichever store it reads.
        DecksManager::selectedDeckSolo("d2");
        DecksManager::selectedDeck("d2");
        prepare(c.battle, c.champion);
        SelectDeckController* choice = openChoice();
        ASSERT_NE(choice, nullptr);
        EXPECT_EQ(choice->idStartedChampion, c.champion);
        EXPECT_EQ(shownItems(*choice), c.items);
        EXPECT_EQ(selected(*choice), c.selected);
        // Shown and enabled are checked apart, because champ_c's empty list must leave the button
        // visible but off.
        EXPECT_EQ(choice->_startBattleButton->gameObject().activeSelf(), c.playShown);
        EXPECT_EQ(playEnabled(*choice), c.playEnabled);
        EXPECT_EQ(choice->_textEmptyDeck->activeSelf(), c.emptyShown);
        EXPECT_EQ(choice->_editText->text(), c.editText);
    }
}

// No decks are set and a campaign fixes no champion, so the empty list takes the branch that hides
// the play button. The edit button stays, as it is the way to create a deck.
TEST_F(SelectDeckTest, WithoutAnyDeckACampaignHidesPlayAndOffersToCreate) {
    prepare(Battle::Campaign);
    SelectDeckController* choice = openChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(choice->_startBattleButton->gameObject().activeSelf());
    EXPECT_TRUE(choice->_textEmptyDeck->activeSelf());
    EXPECT_EQ(choice->_editText->text(), "Create");
    EXPECT_TRUE(choice->_editButton->activeSelf());
}

TEST_F(SelectDeckTest, AnIncompleteDeckIsMarkedAndCannotBePlayed) {
    // The deck made with 24 counts as complete, the one made with 20 does not.
    setDecks({deck("d1", "champ_a", "Full", 24), deck("d2", "champ_a", "Short", 20)});
    prepare(Battle::Plain);
    SelectDeckController* choice = openChoice();
    ASSERT_NE(choice, nullptr);
    struct Case {
        const char* name;
        std::string deck;
        bool red, cross, tip, play;
        std::string sound;
    };
    // The incomplete deck comes first, so the second case also proves that picking a complete one
    // turns the tip off and the button on again.
    for (const Case& c : {
             Case{.name = "incomplete", .deck = "Short", .red = true, .cross = true, .tip = true,
                  .play = false, .sound = "ui_gen_select_invalid:UI_GAME"},
             Case{.name = "complete", .deck = "Full", .red = false, .cross = false, .tip = false,
                  .play = true, .sound = "ui_gen_select:UI_GAME"},
         }) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the sound compared below is that of this click alone.
        engine::Recorder::current().clear();
        SelectDeckItemUI* chosen = item(*choice, c.deck);
        ASSERT_NE(chosen, nullptr);
        chosen->onClick();
        EXPECT_EQ(selected(*choice), c.deck);
        EXPECT_EQ(choice->_textSelectedDeck->text(), c.deck);
        // Red is recognised by a low green channel, so the test does not depend on the exact
        // shade.
        EXPECT_EQ(chosen->_text->color().g < 0.5f, c.red);
        EXPECT_EQ(chosen->_cross->activeSelf(), c.cross);
        EXPECT_EQ(choice->_incompleteDeckTip->activeSelf(), c.tip);
        EXPECT_EQ(playEnabled(*choice), c.play);
        EXPECT_EQ(recorded("sfx"), std::vector<std::string>{c.sound});
    }
    EXPECT_FALSE(item(*choice, "Short")->_cross->activeSelf()) << "the cross only while selected";
}

TEST_F(SelectDeckTest, RealmTogglesShowTheDecksOfTheirChampionsAndNoneOnShowsAllInOrder) {
    // Delta is created last but belongs between Beta and Gamma, so the expected order cannot come
    // from the order of creation.
    setDecks({deck("d1", "champ_a", "Alpha", 24), deck("d2", "champ_b", "Beta", 24),
              deck("d3", "champ_c", "Gamma", 24), deck("d4", "champ_a", "Delta", 24)});
    prepare(Battle::Plain);
    SelectDeckController* choice = openChoice();
    ASSERT_NE(choice, nullptr);
    ToggleGroupCustom* group = choice->_selectDeckGrid->realmFilterToggleGroup.get();
    // Finds a toggle by its object's name, which is the realm. A name that matches none changes
    // nothing, and the next check on the list would then fail.
    auto toggle = [&](const std::string& realm, bool on) {
        for (const auto& ref : group->GetToggles())
            if (ref.get() && ref->gameObject().name() == realm)
                ref->setIsOn(on);
    };
    // Sibling order is what the grid lays out; shownItems walks the children in that order.
    const std::vector<std::string> sorted = {"Alpha", "Beta", "Delta", "Gamma"};
    EXPECT_EQ(shownItems(*choice), sorted);
    toggle("Light", true);
    EXPECT_EQ(shownItems(*choice), (std::vector<std::string>{"Gamma"}));
    // A second realm adds to the first. Gamma was shown first but still comes last, so the items
    // are in sorted order and not in the order they were revealed.
    toggle("Order", true);
    EXPECT_EQ(shownItems(*choice), (std::vector<std::string>{"Alpha", "Delta", "Gamma"}));
    toggle("Light", false);
    // With the last toggle off there is no filter, and the full list returns.
    toggle("Order", false);
    EXPECT_EQ(shownItems(*choice), sorted);
    // Looks at all the children, active or not, and so checks the sibling order itself and that no
    // extra items were left behind.
    std::vector<std::string> children;
    for (auto* child : choice->_selectDeckGrid->_content->children())
        children.push_back(child->getComponent<SelectDeckItemUI>()->deck->getName());
    EXPECT_EQ(children, sorted) << "every item back in its sorted place";
}

// Runs a challenge and then a plain battle in one test, so the second shows that the edit button
// comes back.
TEST_F(SelectDeckTest, AChallengeHidesEditAndGoingBackDeclinesIt) {
    setDecks({deck("d1", "champ_a", "Alpha", 24)});
    prepare(Battle::Challenge);
    SelectDeckController* choice = openChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_FALSE(choice->_editButton->activeSelf());
    choice->onClickBack();
    // The back handler is called directly, and the reason must reach the hook unchanged.
    EXPECT_EQ(recorded("decline challenge"), std::vector<std::string>{"PLAYER_CANCELED"});

    prepare(Battle::Plain);
    choice = openChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_TRUE(choice->_editButton->activeSelf());
    choice->onClickBack();
    // The recorder was not cleared in between, so a count still at 1 means the second way back
    // sent nothing.
    EXPECT_EQ(recorded("decline challenge").size(), 1u) << "only a challenge is declined";
}

// Goes through the view twice with one battle object, choosing Beta for the player and Alpha for
// the opponent.
TEST_F(SelectDeckTest, APracticeBattlePicksTheOwnDeckThenTheOpponentsAndStarts) {
    setDecks({deck("d1", "champ_a", "Alpha", 24), deck("d2", "champ_b", "Beta", 24)});
    auto battle = prepare(Battle::Practice);
    SelectDeckController* choice = openChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->_screenTitle->text(), "SELECT YOUR DECK");
    // Beta is not the first deck in the list, so d2 in the battle has to come from this click.
    item(*choice, "Beta")->onClick();
    choice->onClickSelectChampion();
    // Gives the view time to close and open again before its result is read.
    frames(3);
    ASSERT_NE(battle->deck, nullptr);
    EXPECT_EQ(battle->deck->idString, "d2");
    EXPECT_EQ(battle->enemyDeck, nullptr);
    // The first pass must store the deck without starting anything.
    EXPECT_TRUE(recorded("start battle").empty());

    // Looked up afresh because the view was closed and reopened; the earlier controller pointer
    // must not be used after that.
    choice = DefineViews::find(ViewType::SELECT_DECK)->getView()->getComponent<SelectDeckController>();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(choice->_screenTitle->text(), "SELECT OPPONENT'S DECK");
    item(*choice, "Alpha")->onClick();
    choice->onClickSelectChampion();
    ASSERT_NE(battle->enemyDeck, nullptr);
    EXPECT_EQ(battle->enemyDeck->idString, "d1");
    // The second pick must fill enemyDeck and leave the player's deck alone.
    EXPECT_EQ(battle->deck->idString, "d2");
    EXPECT_EQ(recorded("start battle").size(), 1u);
}

// The same click and play in two modes, which differ in the solo mark and in where the choice is
// stored.
TEST_F(SelectDeckTest, PlayStartsTheBattleWithTheChosenDeckAndItsChampion) {
    struct Case {
        const char* name;
        Battle battle;
        std::size_t soloMarks;
    };
    for (const Case& c : {Case{.name = "versus", .battle = Battle::Versus, .soloMarks = 0},
                          Case{.name = "solo arena", .battle = Battle::Solo, .soloMarks = 1}}) {
        SCOPED_TRACE(c.name);
        // The events of the previous case would otherwise add to the counts below.
        engine::Recorder::current().clear();
        setDecks({deck("d1", "champ_a", "Alpha", 24), deck("d3", "champ_a", "Gamma", 24)});
        auto battle = prepare(c.battle);
        SelectDeckController* choice = openChoice();
        ASSERT_NE(choice, nullptr);
        // Gamma is the second of two decks, so a play that kept the default choice would give d1
        // and fail.
        item(*choice, "Gamma")->onClick();
        choice->onClickSelectChampion();
        ASSERT_NE(battle->deck, nullptr);
        EXPECT_EQ(battle->deck->idString, "d3");
        // startBattle() sets the champion again from the deck, and for a champ_a deck it must be
        // the very object in the inventory.
        EXPECT_EQ(battle->userChampion, owned("champ_a"));
        EXPECT_EQ(recorded("start battle").size(), 1u);
        EXPECT_EQ(recorded("solo match played").size(), c.soloMarks);
        // A solo battle stores its choice apart from the others, so the check has to read the
        // matching store.
        const auto stored = c.battle == Battle::Solo ? DecksManager::getSelectedSoloDeck()
                                                     : DecksManager::getSelectedDeck();
        ASSERT_NE(stored, nullptr);
        EXPECT_EQ(stored->idString, "d3") << "the choice is stored on play";
    }
}

TEST_F(SelectDeckTest, ACampaignPlayGoesBackToTheMapWithTheBriefPending) {
    setDecks({deck("d1", "champ_a", "Alpha", 24)});
    auto battle = prepare(Battle::Campaign);
    // Opening MAIN and the collection beforehand builds up a history, which the return to the map
    // then shortens.
    open(ViewType::MAIN);
    open(ViewType::COLLECTION);
    frames(6);
    // Read while the collection is open, since opening the deck choice changes the sort mode.
    const auto collectionSort = DecksManager::sortScreen();
    SelectDeckController* choice = openChoice();
    ASSERT_NE(choice, nullptr);
    EXPECT_EQ(collectionSort, sortDeckScreen::Collection);
    EXPECT_EQ(DecksManager::sortScreen(), sortDeckScreen::Default)
        << "the deck choice keeps the sort mode of the screens before a battle";
    MenuManager* menus = MenuManager::Instance();
    const auto before = menus->viewHistory;
    // goToCampaignMap() drops two entries, so the test makes sure there are at least two.
    ASSERT_GE(before.size(), 2u);
    choice->onClickSelectChampion();
    frames(3);
    EXPECT_EQ(recorded("campaign brief").size(), 1u);
    EXPECT_TRUE(recorded("start battle").empty()) << "the brief starts the battle";
    EXPECT_EQ(menus->getCurrentViewType(), ViewType::MAIN);
    // In a campaign the deck is not put into the battle; the stored selection checked next is what
    // holds the choice.
    EXPECT_EQ(battle->deck, nullptr);
    ASSERT_NE(DecksManager::getSelectedDeck(), nullptr);
    EXPECT_EQ(DecksManager::getSelectedDeck()->idString, "d1");
}

// Uses the view twice: saving Alpha returns to MAIN, then editing Beta opens the collection. As
// the stored deck moves from d1 to d2, the second check cannot pass on the first result.
TEST_F(SelectDeckTest, SaveStoresTheChoiceAndGoesBackEditOpensTheCollectionOnIt) {
    setDecks({deck("d1", "champ_a", "Alpha", 24), deck("d2", "champ_b", "Beta", 24)});
    prepare(Battle::Plain);
    SelectDeckController* choice = openChoice();
    ASSERT_NE(choice, nullptr);
    item(*choice, "Alpha")->onClick();
    choice->onClickSave();
    frames(3);
    ASSERT_NE(DecksManager::getSelectedDeck(), nullptr);
    EXPECT_EQ(DecksManager::getSelectedDeck()->idString, "d1");
    EXPECT_EQ(MenuManager::Instance()->getCurrentViewType(), ViewType::MAIN) << "back";

    choice = openChoice();
    ASSERT_NE(choice, nullptr);
    item(*choice, "Beta")->onClick();
    choice->onClickEdit();
    // The collection needs some frames to open and run the callback that hands it the deck.
    frames(4);
    EXPECT_EQ(DecksManager::getSelectedDeck()->idString, "d2");
    EXPECT_EQ(MenuManager::Instance()->getCurrentViewType(), ViewType::COLLECTION);
    auto* collection =
        DefineViews::find(ViewType::COLLECTION)->getView()->getComponent<CollectionController>();
    ASSERT_NE(collection, nullptr);
    // The cast gives null if the current bar is not the deck editor, so it checks which bar is
    // open as well as giving access to its deck.
    auto* editor = dynamic_cast<EditDeckUI*>(collection->editBars->getCurrentBar());
    ASSERT_NE(editor, nullptr) << "the collection opens in the deck editor";
    ASSERT_NE(editor->deck, nullptr);
    EXPECT_EQ(editor->deck->idDeck(), "d2");
    EXPECT_TRUE(collection->editBars->_enterToEditDeck) << "leaving the editor comes back here";
}

}  // namespace
}  // namespace qm
