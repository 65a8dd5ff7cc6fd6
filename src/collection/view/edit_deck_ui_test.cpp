/*
 * Drives the deck editor through its public handlers and checks what a player would notice: the
 * rows, the count text, toasts, sounds, popup questions and sent messages. Tests open an editor on
 * a list of card ids and counts, act on it, then move the fixture's time on with frame, frames or
 * advance before reading results that arrive late. The later tests use a second fixture that puts
 * the card book beside the editor, so a change in the deck has to show on the book's cards too.
 * Card limits, owned copies and sort order come from the fixtures' cards, so the expected strings
 * depend on that data.
 */
#include "collection/view/edit_deck_ui.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "collection/model/card_filter_multi.h"
#include "collection/model/cards_book.h"
#include "collection/model/cards_filters.h"
#include "collection/model/deck_for_edit.h"
#include "collection/model/decks_manager.h"
#include "collection/view/card_book_edit_deck_ui.h"
#include "collection/view/card_deck_ui.h"
#include "collection/view/card_on_book_ui.h"
#include "collection/view/cards_book_ui.h"
#include "collection/view/collection_view_fixture.h"
#include "collection/view/edit_deck_test_fixture.h"
#include "core/content/json_cards_manager.h"
#include "core/services/notification_manager.h"
#include "core/user/card_count.h"
#include "core/user/user_deck.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "platform/device_info.h"
#include "ui/card_info_refs.h"
#include "ui/ui_hooks.h"

namespace qm {
namespace {

using testing::DeckEditBookTest;
using testing::EditDeckTest;
using testing::Entry;

// The deck is given as bolt, axe, cub, and by name alone axe would lead. Finding cub first shows
// that mana is compared before the name. The total counts copies and not rows: 2 + 1 + 1 gives 4.
TEST_F(EditDeckTest, RowsAreSortedByManaThenNameWithTheCountInRedAndAutoCompleteLast) {
    EditDeckUI* editor = openEditor({{"bolt", 2}, {"axe", 1}, {"cub", 1}});
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(rowsOf(*editor), (std::vector<std::string>{"cub x1", "axe x1", "bolt x2"}));
    EXPECT_EQ(editor->_textCount->text(), "<color=#ff0000ff>4</color>/24");
    EXPECT_FALSE(countShown(*editor->getCardDeckUI("axe"))) << "no count at one copy";
    EXPECT_TRUE(countShown(*editor->getCardDeckUI("bolt")));
    EXPECT_EQ(editor->getCardDeckUI("bolt")->_textCount->text(), "2");
    auto& autoComplete = editor->_autoCompleteButton->gameObject();
    EXPECT_TRUE(autoComplete.activeSelf());
    // Sibling indexes start at 0, so the last child sits at childCount - 1.
    EXPECT_EQ(autoComplete.siblingIndex(), static_cast<int>(editor->content->childCount()) - 1);
    EXPECT_EQ(editor->getCardDeckUI("bolt")->gameObject().name(), "bolt");
    EXPECT_EQ(engine::Recorder::current().count("tutorial land collection deck"), 1u);
    EXPECT_TRUE(sounds().empty()) << "building the rows plays nothing";
}

TEST_F(EditDeckTest, AddingACopyIsRefusedAtTheLimitOrWithoutACopyLeft) {
    struct Case {
        const char* name;
        std::vector<Entry> deck;
        std::string add;
        bool added;
    };
    // The two refusals have different causes: relic meets its own limit per deck, while cub has no
    // further copy to give. Both are expected to raise the same toast.
    const Case cases[] = {
        {.name = "a copy left is added", .deck = {{"bolt", 1}}, .add = "bolt", .added = true},
        {.name = "a new card gets a row", .deck = {{"bolt", 1}}, .add = "axe", .added = true},
        {.name = "the deck limit of one refuses",
         .deck = {{"relic", 1}},
         .add = "relic",
         .added = false},
        {.name = "no copy left refuses", .deck = {{"cub", 1}}, .add = "cub", .added = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditDeckUI* editor = freshEditor(c.deck);
        ASSERT_NE(editor, nullptr);
        // The sound record is not assumed empty for a fresh editor, and the toast count is treated
        // alike. Both are noted before the add and only the difference is checked.
        const int before = editor->deck->getCountCards();
        const std::size_t toastsBefore = toasts("Your deck is full");
        const std::size_t soundsBefore = sounds().size();
        editor->addCard(*JsonCardsManager::getAllyOrSpell(c.add));
        frame();
        EXPECT_EQ(editor->deck->getCountCards(), before + (c.added ? 1 : 0));
        // The copies shown by the rows must add up to the deck's own count, after a refusal as
        // well as after an add.
        EXPECT_EQ(editor->getContCardsShowing(), editor->deck->getCountCards());
        EXPECT_EQ(toasts("Your deck is full") - toastsBefore, c.added ? 0u : 1u);
        const auto played = sounds();
        EXPECT_EQ(std::vector<std::string>(played.begin() + soundsBefore, played.end()),
                  c.added ? std::vector<std::string>{"ui_collection_add_rune:UI_GAME"}
                          : std::vector<std::string>{});
    }
}

TEST_F(EditDeckTest, AnAddScrollsTheRowsToTheAddedRowAtTheEndOfTheFrame) {
    std::vector<Entry> many;
    // Makes f10 to f23 with one copy each, enough rows to overflow the view; without an overflow
    // the scroll position could not show a change.
    for (int i = 0; i < 14; ++i)
        many.push_back({"f" + std::to_string(10 + i), 1});
    EditDeckUI* editor = openEditor(many);
    ASSERT_NE(editor, nullptr);
    frames(2);
    engine::ScrollRect* scroll = editor->_scrollRect.get();
    ASSERT_NE(scroll, nullptr);
    // axe and cub need new rows, while f22 is already in the deck and only gains a copy. The
    // scroll has to find the row in both situations.
    for (const char* id : {"axe", "f22", "cub"}) {
        SCOPED_TRACE(id);
        // Going back to the bottom before each add makes sure the position read later was set by
        // that add and is not left from the previous one.
        scroll->setVerticalNormalizedPosition(0.f);
        ASSERT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f) << "the rows overflow the view";
        editor->addCard(*JsonCardsManager::getAllyOrSpell(id));
        EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0.f) << "not before the frame ends";
        frame();
        const auto place = static_cast<float>(editor->getCardDeckUI(id)->gameObject().siblingIndex());
        const auto children = static_cast<float>(editor->content->childCount());
        // Position 1 is the top of the list. A row at index 4 among 16 children would be expected
        // at 1 - 4/16 = 0.75.
        EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.f - place / children, 1e-4f);
    }
}

TEST_F(EditDeckTest, ARowClickRemovesACopyOnADesktopOnlyAndTheLastCopyTakesTheRow) {
    EditDeckUI* editor = openEditor({{"bolt", 2}, {"axe", 1}});
    ASSERT_NE(editor, nullptr);
    CardDeckUI* bolt = editor->getCardDeckUI("bolt");
    bolt->onClick();
    EXPECT_EQ(editor->deck->getCountCardsOfId("bolt"), 1);
    EXPECT_FALSE(countShown(*bolt));
    EXPECT_EQ(sounds(), std::vector<std::string>{"ui_collection_remove_rune:UI_GAME"});

    // The phone is a copy of the desktop description with one flag changed, so the different
    // outcome of the click can only come from handheld.
    platform::DeviceInfo phone = desktop;
    phone.handheld = true;
    platform::Device::set(phone);
    bolt->onClick();
    EXPECT_EQ(editor->deck->getCountCardsOfId("bolt"), 1) << "a handheld click does nothing";
    // The device description is shared state, so it is put back before the next click, which has
    // to remove a copy again.
    platform::Device::set(desktop);

    // The handle reads as null once its object is destroyed, which lets the test look at the row
    // after its removal without touching a dangling pointer.
    engine::Ref<CardDeckUI> held(bolt);
    bolt->onClick();
    EXPECT_EQ(editor->deck->getCountCardsOfId("bolt"), 0);
    // The row leaves the list at once, although its object lives until the frame ends.
    EXPECT_EQ(rowsOf(*editor), std::vector<std::string>{"axe x1"});
    frame();
    EXPECT_EQ(held.get(), nullptr) << "destroyed at the end of the frame";
    EXPECT_EQ(editor->_textCount->text(), "<color=#ff0000ff>1</color>/24");
}

TEST_F(EditDeckTest, ACompleteDeckShowsThePlainCountAndNoAutoComplete) {
    std::vector<Entry> full;
    // Twelve cards with two copies each make exactly 24.
    for (int i = 0; i < 12; ++i)
        full.push_back({"f" + std::to_string(10 + i), 2});
    EditDeckUI* editor = openEditor(full);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->_textCount->text(), "24/24");
    EXPECT_FALSE(editor->_autoCompleteButton->gameObject().activeSelf());
    // bolt is not in this deck, so the refusal comes from the deck's size and not from copies of
    // bolt already used.
    editor->addCard(*JsonCardsManager::getAllyOrSpell("bolt"));
    EXPECT_EQ(toasts("Your deck is full"), 1u);

    editor->onClickDone();
    EXPECT_TRUE(questions.empty()) << "a complete deck is not asked about";
    EXPECT_TRUE(sentNamed("SaveDeck").empty()) << "an unchanged deck sends nothing";
    EXPECT_EQ(DecksManager::editDeck, nullptr);
}

TEST_F(EditDeckTest, LeavingAnIncompleteDeckAsksAndNoSavesATenthOfASecondLater) {
    EditDeckUI* editor = openEditor({{"bolt", 2}});
    ASSERT_NE(editor, nullptr);
    // The added card makes the deck differ from its stored form, so that leaving has something to
    // save. It also brings the total in the question to 2 + 1 = 3.
    editor->addCard(*JsonCardsManager::getAllyOrSpell("axe"));
    editor->onClickDone();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].title, "Unfinished deck");
    EXPECT_EQ(questions[0].message, "A deck holds 24 cards; yours has 3.");
    EXPECT_EQ(questions[0].yesText, "Finish");
    EXPECT_EQ(questions[0].noText, "Leave it");
    questions[0].onNo();
    // The save waits 0.1 s: at 0.05 s nothing may have been sent, and at 0.05 + 0.1 = 0.15 s the
    // message must be there.
    advance(0.05);
    EXPECT_TRUE(sentNamed("SaveDeck").empty());
    advance(0.1);
    EXPECT_EQ(sentNamed("SaveDeck").size(), 1u);
}

TEST_F(EditDeckTest, FinishingAddsTheMissingCardsOneByOneThenSavesTheNewDeck) {
    // The second argument opens the deck as a new one, which is why the end of the test looks for
    // NewDeck and not SaveDeck.
    EditDeckUI* editor = openEditor({{"bolt", 1}}, true);
    ASSERT_NE(editor, nullptr);
    editor->onClickDone();
    ASSERT_EQ(questions.size(), 1u);
    questions[0].onYes();
    EXPECT_TRUE(editor->_blockLayer->activeSelf());
    // Each step shows its card's final count in the deck, so a card added twice fills its row at
    // its first step: 23 steps, each followed by a 0.2 s wait.
    EXPECT_GT(editor->getContCardsShowing(), 1) << "the first card at once";
    EXPECT_EQ(editor->_autoCompleteButton->gameObject().activeSelf(), false);
    // The first step runs at 0 s and the 23rd at 22 * 0.2 = 4.4 s. Stopping at 4.3 s therefore
    // leaves one step to go, and 0.3 s more reaches 4.6 s, when the last wait is over.
    advance(22 * 0.2 - 0.1);
    EXPECT_TRUE(editor->_blockLayer->activeSelf()) << "still adding";
    advance(0.3);
    EXPECT_EQ(editor->getContCardsShowing(), 24);
    EXPECT_FALSE(editor->_blockLayer->activeSelf());
    std::vector<std::string> expected;
    for (CardDeckUI* row : editor->rows())
        expected.push_back(row->getCardId() + " x" + std::to_string(row->getCountCards()));
    std::vector<std::string> entries;
    for (const auto& e : editor->deck->cards())
        entries.push_back(e->id + " x" + std::to_string(e->getTotalAmount()));
    // Rows follow the display order and the deck keeps its own, so both lists are sorted to
    // compare only ids and counts.
    std::sort(expected.begin(), expected.end());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(expected, entries) << "the rows equal the deck";
    EXPECT_EQ(sentNamed("NewDeck").size(), 1u);
    EXPECT_TRUE(editor->_loading->activeSelf()) << "until the reply";
    EXPECT_FALSE(editor->canQuitGame());
    // The sound belongs to the step and not to a visible change in a row: going from 1 card to 24
    // takes 23 steps and so 23 sounds.
    std::size_t adds = 0;
    for (const auto& s : sounds())
        adds += s == "ui_collection_add_rune:UI_GAME";
    EXPECT_EQ(adds, 23u);
}

TEST_F(EditDeckTest, ResettingTheDeckKeepsItsNameAndRealmAndSavesItEvenUnchanged) {
    EditDeckUI* editor = openEditor({{"bolt", 2}, {"cub", 1}});
    ASSERT_NE(editor, nullptr);
    editor->deck->name = "Renamed";
    editor->deck->selectedLoreName = "Chaos";
    // Keeps hold of the wrapper from before the reset, so the new one can be told apart from it
    // and the user deck beneath them compared.
    const auto previous = editor->deck;
    editor->resetDeck();
    ASSERT_NE(editor->deck, previous);
    EXPECT_EQ(editor->deck->getDeck(), previous->getDeck());
    EXPECT_EQ(DecksManager::editDeck, editor->deck);
    EXPECT_EQ(editor->deck->name, "Renamed");
    EXPECT_EQ(editor->deck->selectedLoreName, "Chaos");
    EXPECT_EQ(rowsOf(*editor), (std::vector<std::string>{"cub x1", "bolt x2"}));
    // Calls the "no" answer directly, without the question; 0.2 s is longer than the delay before
    // the save.
    editor->clickNoFinishDeck();
    advance(0.2);
    EXPECT_EQ(sentNamed("SaveDeck").size(), 1u) << "nothing changed, yet it is saved";
}

TEST_F(EditDeckTest, BrokenCardsDropTheRowsToTheOwnedCountsWithoutTouchingTheDeck) {
    EditDeckUI* editor = openEditor({{"bolt", 3}, {"axe", 2}});
    ASSERT_NE(editor, nullptr);
    // The deck still holds three bolts and two axes. With one bolt and two axes owned, the rows
    // fall to the smaller numbers, 1 and 2.
    setCollection({{.id = "bolt", .amount = 1}, {.id = "axe", .amount = 2}});
    NotificationManager::post(NotificationManager::FINISH_CRAFT_BREAK);
    EXPECT_EQ(rowsOf(*editor), (std::vector<std::string>{"axe x2", "bolt x1"}));
    EXPECT_EQ(editor->deck->getCountCardsOfId("bolt"), 3) << "the manager mends the deck";
}

TEST_F(DeckEditBookTest, BookCardsShowLocksPipsAndOwnedCountsAndAClickAdds) {
    EditDeckUI* editor = openEditor({{"relic", 1}, {"cub", 1}, {"bolt", 1}});
    ASSERT_NE(editor, nullptr);
    frames(20);
    struct Case {
        const char* name;
        std::string id;
        std::string state;
    };
    // The pips read copies in the deck over the limit per deck, followed by the copies owned. cub
    // is at 1 of 2 but locked because its single owned copy is used, while relic is locked at 1 of
    // 1 with a second copy owned.
    const Case cases[] = {
        {.name = "a limit of one in the deck locks",
         .id = "relic",
         .state = "lockLimit 1, pips 1/1 owned 2"},
        {.name = "every owned copy in the deck",
         .id = "cub",
         .state = "lock None Left, pips 1/2 owned 1"},
        {.name = "copies left to add", .id = "bolt", .state = "open, pips 1/2 owned 3"},
        {.name = "none in the deck yet", .id = "axe", .state = "open, pips 0/2 owned 2"},
        {.name = "not owned", .id = "ghost", .state = "open, no counter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stateOf(c.id), c.state);
    }
    EXPECT_FALSE(bookCard("ghost")->canDrag());
    EXPECT_FALSE(bookCard("relic")->canDrag());
    EXPECT_TRUE(bookCard("bolt")->canDrag());

    // The click goes through the input driver by object path, so it also covers the way from the
    // pointer to the card's handler.
    world.driver.click(bookCard("bolt")->gameObject().path());
    frame();
    EXPECT_EQ(editor->deck->getCountCardsOfId("bolt"), 2);
    EXPECT_EQ(stateOf("bolt"), "lockLimit 2, pips 2/2 owned 3") << "the default limit is 2";
    world.driver.click(bookCard("relic")->gameObject().path());
    frame();
    EXPECT_EQ(editor->deck->getCountCardsOfId("relic"), 1) << "a locked card adds nothing";
    // Calling addCard at the limit shows a toast, but a click on a locked book card is expected to
    // stay silent.
    EXPECT_EQ(toasts("Your deck is full"), 0u);

    editor->getCardDeckUI("relic")->onClick();
    frame();
    EXPECT_EQ(stateOf("relic"), "open, pips 0/1 owned 2") << "removing it lifts the lock";
}

TEST_F(DeckEditBookTest, TheRealmFilterIsTheDecksRealmsWhileEditingAndGoesWithTheEditor) {
    EditDeckUI* editor = openEditor({{"bolt", 1}});
    ASSERT_NE(editor, nullptr);
    frames(3);
    // Asking for the filter with false can give null, which the last check of this test relies on
    // once the editor has closed.
    auto filters = book()->cardsBook->currentFilters();
    auto lore = filters->getFilter<CardFilterLore>(false);
    ASSERT_NE(lore, nullptr);
    std::vector<std::string> on;
    for (const auto& [key, enabled] : lore->filters)
        if (enabled)
            on.push_back(key);
    auto expected = editor->deck->getLoreNames();
    // The filter's keys and the deck's realm names need not come in the same order, so both are
    // sorted first.
    std::sort(on.begin(), on.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(on, expected);
    EXPECT_FALSE(lore->hasAllEnabled());

    editor->clickNoFinishDeck();
    advance(0.2);
    EXPECT_EQ(book()->cardsBook->currentFilters()->getFilter<CardFilterLore>(false), nullptr);
}

}  // namespace
}  // namespace qm
