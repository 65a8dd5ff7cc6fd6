/*
 * Drives the collection screen's deck list with a simulated pointer and checks what the player
 * sees, what is stored and what is sent. A test fills the player's decks first, then opens the
 * collection, because the rows are built from the decks present at that moment. Clicks, touches
 * and posted notifications then change the list, and the tests read back its rows, its current
 * editor bar and the recorded calls. Popups are caught by a hook in the fixture, so a test answers
 * them itself by calling their callbacks.
 */
#include "collection/view/edit_decks_ui.h"
#include <nlohmann/json.hpp>

#include "collection/view/edit_deck_ui.h"

#include <gtest/gtest.h>

#include "collection/model/deck_for_edit.h"
#include "collection/view/collection_view_fixture.h"
#include "core/content/champion.h"
#include "core/services/notification_manager.h"
#include "engine/recorder.h"
#include "engine/ui/sprite_effect.h"
#include "engine/ui/text.h"
#include "shell/game_platform.h"
#include "shell/toast_text.h"
#include "ui/tooltip_core.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

// Sets up two champions of which it makes only champ_a owned. Tests use champ_a where creating a
// deck should work and champ_b where ownership matters.
class EditDecksTest : public testing::CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        setTexts({{"collection_sort_alphabetically", "By name"},
                  {"collection_sort_champion", "By champion"},
                  {"collection_sort_chronologically", "By date"},
                  {"popup_delete_deck_title", "Delete deck"},
                  {"popup_delete_deck_body", "Delete this deck?"},
                  {"button_delete", "Delete"},
                  {"button_cancel", "Cancel"},
                  {"toast_full_deck", "You can keep {0} decks"},
                  {"champ_b_name", "Brannoc"},
                  {"collection_visit_store_add_champion", "Get {0} in the store"}});
        setCards({{.id = "champ_a", .type = "CHAMPION"}, {.id = "champ_b", .type = "CHAMPION"}});
        ownChampion("champ_a");
        // Stores each question instead of showing it, so no popup covers the rows and the test
        // decides when, and how often, onYes or onNo runs.
        UiHooks::current().showYesOrNo = [this](UiHooks::YesOrNo popup) {
            questions.push_back(popup);
        };
    }
    // The screen's deck-editor bar, beside the deck list.
    EditDeckUI* addEditor() { return deckList()->editBars->getBar<EditDeckUI>(); }
    // Gives the shown names in list order. Entries whose row object is gone are skipped, so the
    // result can be shorter than `_decks`.
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (const auto& ref : deckList()->_decks)
            if (DeckUI* row = ref.get())
                out.push_back(row->_textName->text());
        return out;
    }
    // The pointer is good only until the list is rebuilt, so tests ask for the row again after
    // each action. An index past the end throws from `at` rather than reading a stray row.
    DeckUI* row(std::size_t i) { return deckList()->_decks.at(i).get(); }

    std::vector<UiHooks::YesOrNo> questions;
};

TEST_F(EditDecksTest, RowsFollowTheSortOrderWithIncompleteNamesInRedAndNamesAsTyped) {
    // The counts sit around the full size of 24: "Zeal" has exactly 24 cards, "Arrows" is one
    // short and the bold one is one over. Both misses must show red, so the rule is equality and
    // not a minimum.
    setDecks({deck("d1", "champ_a", "Zeal", 24), deck("d2", "champ_b", "Arrows", 23),
              deck("d3", "champ_a", "<b>Bold</b>", 25)});
    openCollection();
    EXPECT_EQ(rows(), (std::vector<std::string>{"<b>Bold</b>", "Arrows", "Zeal"}));
    struct Case {
        std::size_t row;
        bool red;
    } cases[] = {{0, true}, {1, true}, {2, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(rows()[c.row]);
        // Red is told by a low green channel: white text has green at 1 and pure red has it at 0,
        // so half separates them without fixing the exact shade.
        const engine::Color colour = row(c.row)->_textName->color();
        EXPECT_EQ(colour.g < 0.5f, c.red);
    }
    EXPECT_FALSE(row(0)->_textName->supportRichText()) << "a typed tag shows as typed";
    EXPECT_EQ(engine::Recorder::current().count("tutorial land collection"), 1u);
}

TEST_F(EditDecksTest, TheSortButtonCyclesItsStatesStoresTheModeAndRebuildsTheList) {
    setDecks({deck("d1", "champ_b", "Alpha", 24), deck("d2", "champ_a", "Beta", 24)});
    openCollection();
    auto* sort = deckList()->gameObject().getComponentInChildren<SortDecksButton>();
    ASSERT_NE(sort, nullptr);
    auto* tooltip = sort->gameObject().getComponent<TooltipCore>();
    // The list opens sorted by name, so the first click leads to Champion. The third click comes
    // back to Alphabetically, which proves that the cycle closes after three states.
    struct Case {
        SortDeckBy mode;
        const char* tooltip;
        const char* shown;
    } cases[] = {
        {SortDeckBy::Champion, "By champion", "Champion"},
        {SortDeckBy::Chronologically, "By date", "Chronologically"},
        {SortDeckBy::Alphabetically, "By name", "Alphabetically"},
    };
    EXPECT_EQ(tooltip->_text, "By name");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        // Kept only to compare addresses after the click. A rebuild makes new row objects, so this
        // pointer must not be read through once the button has been pressed.
        DeckUI* before = row(0);
        world.driver.click(sort->gameObject().path());
        EXPECT_EQ(DecksManager::getSortMode(), c.mode);
        EXPECT_EQ(tooltip->_text, c.tooltip);
        EXPECT_TRUE(sort->gameObject().find(c.shown)->activeSelf());
        EXPECT_NE(row(0), before) << "the rows are made again";
    }
}

TEST_F(EditDecksTest, DeletingAsksThenRemovesTheRowAndSendsRemoveDeckWithoutWaiting) {
    setDecks({deck("d1", "champ_a", "Alpha", 24), deck("d2", "champ_b", "Beta", 24)});
    openCollection();
    // Hovering is enough to bring up the delete button on desktop, and the frame afterwards lets
    // the pointer move take effect before the row is read.
    world.driver.moveTo(*world.driver.centreOf(row(0)->gameObject().path()));
    frame();
    EXPECT_TRUE(row(0)->isActiveDelete());
    world.driver.moveTo(*world.driver.centreOf(row(1)->gameObject().path()));
    frame();
    EXPECT_FALSE(row(0)->isActiveDelete()) << "one delete button at a time";
    ASSERT_TRUE(row(1)->isActiveDelete());

    world.driver.click(row(1)->_deleteButton->gameObject().path());
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].title, "Delete deck");
    EXPECT_EQ(questions[0].message, "Delete this deck?");
    EXPECT_EQ(questions[0].yesText, "Delete");
    EXPECT_EQ(questions[0].noText, "Cancel");
    // One captured question is answered twice. No must leave both rows in place, and only then
    // does Yes delete, so the removal can't have happened when the question was raised.
    questions[0].onNo();
    EXPECT_EQ(rows().size(), 2u);
    questions[0].onYes();
    // No frame runs between onYes and these checks, so the row, the stored deck and the outgoing
    // message are all handled within the call, before any reply could arrive.
    EXPECT_EQ(rows(), (std::vector<std::string>{"Alpha"}));
    EXPECT_EQ(DecksManager::getDeck("d2"), nullptr);
    const auto removed = sentNamed("RemoveDeck");
    ASSERT_EQ(removed.size(), 1u);
    // The default "" makes a missing key fail as a plain mismatch instead of throwing. The message
    // must carry the champion as well as the deck.
    EXPECT_EQ(removed[0].value("deckId", ""), "d2");
    EXPECT_EQ(removed[0].value("championId", ""), "champ_b");
}

TEST_F(EditDecksTest, OnMobileALongPressShowsDeleteWithoutOpeningAndAShortOneOpens) {
    setDecks({deck("d1", "champ_a", "Alpha", 24)});
    // Forced before the screen opens, so the rows are created while the platform already counts as
    // mobile.
    GamePlatform::setForceMobile(true);
    openCollection();
    // The editor bar is fetched before any touch, so that later checks can tell whether the list
    // switched to this very bar.
    EditDeckUI* editor = addEditor();
    const auto centre = *world.driver.centreOf(row(0)->gameObject().path());

    // The finger stays down for 1.1 s, and delete is already showing before it lifts. The release
    // that follows must not count as a tap as well, or the editor would open over the button.
    world.driver.touchDown(0, centre);
    advance(1.1);
    EXPECT_TRUE(row(0)->isActiveDelete());
    world.driver.touchUp(0);
    frame();
    EXPECT_NE(deckList()->editBars->getCurrentBar(), editor) << "the long press opened nothing";
    // The driver's touch steps take a quarter second each: look a little either side of 4 s.
    advance(3.4);
    EXPECT_TRUE(row(0)->isActiveDelete());
    // 3.4 s and 0.9 s add up to 4.3 s, so the limit is passed even without the driver's own touch
    // steps.
    advance(0.9);
    EXPECT_FALSE(row(0)->isActiveDelete()) << "hidden 4 s after";

    // Held for only 0.3 s, the same touch at the same spot counts as a tap and opens deck d1 on
    // release.
    world.driver.touchDown(0, centre);
    advance(0.3);
    world.driver.touchUp(0);
    frame();
    EXPECT_EQ(deckList()->editBars->getCurrentBar(), editor);
    EXPECT_EQ(editor->deck->idDeck(), "d1");
}

TEST_F(EditDecksTest, ChampionModeShowsThatChampionsDecksAndAnUnownedOneCannotBeCreated) {
    setDecks({deck("d1", "champ_a", "Alpha", 24), deck("d2", "champ_b", "Beta", 24)});
    openCollection();
    EditDecksUI* list = deckList();
    // Champion mode narrows the rows to that champion's decks. Beta still shows although champ_b
    // is not owned: ownership blocks creating a deck, not seeing the existing ones.
    list->setModeChampion(JsonCardsManager::getChampion("champ_b"));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Beta"}));
    EXPECT_FALSE(list->_createButton->interactable);
    EXPECT_TRUE(list->_createButton->gameObject().getComponent<engine::SpriteEffect>()->enabled())
        << "greyed";
    EXPECT_TRUE(list->_textEmptyChampion->gameObject().activeSelf());
    EXPECT_EQ(list->_textEmptyChampion->text(), "Get Brannoc in the store");

    // The same address after the update shows that the row was kept. Compare the sort test, where
    // a changed address shows a rebuild.
    DeckUI* shown = row(0);
    list->updateChampion(JsonCardsManager::getChampion("champ_b"));
    EXPECT_EQ(row(0), shown) << "the same champion rebuilds nothing";

    list->updateChampion(JsonCardsManager::getChampion("champ_a"));
    EXPECT_EQ(rows(), (std::vector<std::string>{"Alpha"}));
    EXPECT_TRUE(list->_createButton->interactable);
    EXPECT_FALSE(list->_textEmptyChampion->gameObject().activeSelf());

    // Leaving champion mode must drop the champion restriction, so both decks come back.
    list->setModeNormal();
    EXPECT_EQ(rows().size(), 2u);
}

TEST_F(EditDecksTest, FiftyDecksRefuseANewOneInEveryMode) {
    // One deck belongs to champ_a and 49 to champ_b. In champion mode the list shows a single row,
    // yet the limit must still refuse, because it counts all of the player's decks and not the
    // visible ones.
    std::vector<std::shared_ptr<UserDeck>> decks;
    for (int i = 0; i < 50; ++i)
        decks.push_back(deck("d" + std::to_string(i), i == 0 ? "champ_a" : "champ_b", "D", 24));
    setDecks(decks);
    openCollection();
    struct Case {
        const char* name;
        bool championMode;
    } cases[] = {{"normal mode", false}, {"champion mode, one deck of that champion", true}};
    // Both cases share one screen and the toast count runs on, so the expected total is 1 after
    // the first click and 2 after the second.
    std::size_t expected = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.championMode)
            deckList()->setModeChampion(JsonCardsManager::getChampion("champ_a"));
        const std::size_t before = deckList()->_decks.size();
        world.driver.click(deckList()->_createButton->gameObject().path());
        EXPECT_EQ(toasts("You can keep 50 decks"), ++expected);
        EXPECT_EQ(deckList()->_decks.size(), before);
    }
}

TEST_F(EditDecksTest, CreatingADeckTakesTheChosenChampionAndOpensTheEditor) {
    openCollection();
    EditDeckUI* editor = addEditor();
    // The player starts with no decks here, so the single row found afterwards must be the one
    // this click made. The new deck is opened at once and marked `isNew`.
    world.driver.click(deckList()->_createButton->gameObject().path());
    EXPECT_EQ(engine::Recorder::current().count("select champion for deck"), 1u);
    ASSERT_EQ(deckList()->_decks.size(), 1u);
    EXPECT_EQ(deckList()->editBars->getCurrentBar(), editor);
    ASSERT_NE(editor->deck, nullptr);
    EXPECT_TRUE(editor->deck->isNew);
    EXPECT_EQ(editor->deck->championId(), "champ_a");
    EXPECT_TRUE(editor->deck->selectedLoreName.empty());
}

TEST_F(EditDecksTest, OpenedFromTheDeckChoiceWithAChampionItCreatesADeckAFrameLater) {
    open(ViewType::MAIN);
    // The callback prepares the controller before the test runs its frames. An ASSERT in here
    // leaves only the lambda, so the list is checked again below.
    manager().goToDialog<CollectionController>(ViewType::COLLECTION, [](CollectionController* c) {
        ASSERT_NE(c, nullptr);
        c->startFromSelectDeck(nullptr, "champ_b");
    });
    // The deck is not made inside startFromSelectDeck but a frame later, so the test has to let
    // frames pass before it looks.
    frames(3);
    ASSERT_NE(deckList(), nullptr);
    ASSERT_EQ(deckList()->_decks.size(), 1u);
    EXPECT_EQ(deckList()->_decks[0]->deckForEdit->championId(), "champ_b");
    EXPECT_TRUE(deckList()->editBars->_enterToEditDeck);
}

TEST_F(EditDecksTest, CardsTakenOutOfDecksRebuildTheListWhileItShows) {
    setDecks({deck("d1", "champ_a", "Alpha", 24)});
    openCollection();
    DeckUI* before = row(0);
    NotificationManager::post(NotificationManager::REMOVED_CARDS_FROM_DECK);
    // No frame runs after the post, so the list rebuilds inside the notification itself.
    EXPECT_NE(row(0), before);
    // The list is both switched off and told that it is hidden. After that the same notification
    // must leave the old row object in place.
    deckList()->gameObject().setActive(false);
    deckList()->onHide();
    before = row(0);
    NotificationManager::post(NotificationManager::REMOVED_CARDS_FROM_DECK);
    EXPECT_EQ(row(0), before) << "a hidden list does not listen";
}

TEST_F(EditDecksTest, ADeckOfAnUnknownChampionDrawsNoPortrait) {
    std::vector<std::string> sprites;
    // Installed before the collection opens, because the portraits are requested while the rows
    // are built. It records the names and loads nothing.
    UiHooks::current().setSprite = [&sprites](const std::string& name, engine::Image*,
                                              std::function<void(engine::Image*)>,
                                              bool) { sprites.push_back(name); };
    setDecks({deck("d1", "champ_a", "Known", 24), deck("d2", "nobody", "Unknown", 24)});
    openCollection();
    // The known champion's portrait is asked for exactly once, which also proves that the hook was
    // in use. Without this check the loop below would pass on an empty list.
    EXPECT_EQ(std::count(sprites.begin(), sprites.end(), "champ_portrait_champ_a[deck]"), 1);
    for (const auto& s : sprites)
        EXPECT_EQ(s.find("nobody"), std::string::npos) << s;
}

}  // namespace
}  // namespace qm
