/*
 * Builds a small, fixed collection on top of CollectionViewTest and drives the real editor bar in
 * it, so that tests can compare its state as plain strings. SetUp must run before openEditor,
 * which makes the deck, opens the collection screen, shows the bar through the deck list and hands
 * it the deck. After that a test acts on the returned editor and reads the outcome with rowsOf,
 * sounds and questions. DeckEditBookTest adds the same kind of reading for the book beside the
 * editor.
 */
#pragma once
// Test support for the deck editor: the collection screen with a champion, twenty cards of
// several costs and limits, most of them owned, the editor's texts, and the yes/no questions
// kept instead of shown. openEditor opens the editor on a deck of the given entries (new or
// stored); the book helpers read a book card's lock, pips and owned count.
#include <gtest/gtest.h>

#include "collection/view/edit_deck_ui.h"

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
#include "core/content/json_cards_manager.h"
#include "core/services/notification_manager.h"
#include "core/user/card_count.h"
#include "core/user/user_deck.h"
#include "engine/recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "platform/device_info.h"
#include "ui/card_info_refs.h"
#include "ui/ui_hooks.h"

namespace qm::testing {

// One deck line by card id; the amount falls back to one copy, so {"bolt"} means a single bolt.
struct Entry {
    std::string id;
    int amount = 1;
};

class EditDeckTest : public testing::CollectionViewTest {
  protected:
    void SetUp() override {
        CollectionViewTest::SetUp();
        setTexts({{"toast_deck_full", "Your deck is full"},
                  {"finish_dec_popup_title", "Unfinished deck"},
                  {"finish_dec_popup_body", "A deck holds {0} cards; yours has {1}."},
                  {"button_finish", "Finish"},
                  {"button_dont_finish", "Leave it"},
                  {"edit_deck_card_limit", "Limit {0}"}});
        // The cards differ where the rules do: bolt and axe share a cost, so sorting them needs
        // the name; relic has a deck limit of 1 although two are owned; ghost is left out of the
        // owned list below.
        std::vector<testing::BookCard> cards{{.id = "champ_a", .type = "CHAMPION"},
                                             {.id = "bolt", .mana = 2},
                                             {.id = "axe", .mana = 2},
                                             {.id = "cub", .mana = 1},
                                             {.id = "relic", .mana = 1, .deckLimit = 1},
                                             {.id = "ghost", .mana = 1}};
        // Filler cards f10 to f23 with costs cycling through 1 to 6: f10 costs 1, f15 costs 6 and
        // f16 costs 1 again.
        for (int i = 0; i < 14; ++i)
            cards.push_back({.id = "f" + std::to_string(10 + i), .mana = 1 + i % 6});
        setCards(cards);
        ownChampion("champ_a");
        std::vector<testing::OwnedCard> owned{{.id = "bolt", .amount = 3},
                                              {.id = "axe", .amount = 2},
                                              {.id = "cub", .amount = 1},
                                              {.id = "relic", .amount = 2}};
        // Two copies of each filler card are owned, as many as fullDeck uses.
        for (int i = 0; i < 14; ++i)
            owned.push_back({.id = "f" + std::to_string(10 + i), .amount = 2});
        setCollection(owned);
        // The popup is stored with its callbacks, so a test answers it by calling onYes or onNo on
        // the stored entry.
        UiHooks::current().showYesOrNo = [this](UiHooks::YesOrNo popup) {
            questions.push_back(popup);
        };
    }
    void TearDown() override {
        // Undoes any device a test has switched to, before the base class takes the screen down.
        platform::Device::set(desktop);
        CollectionViewTest::TearDown();
    }

    // Returns null when the bar can't be shown, so a test should check the result before using it.
    // A new deck gets an empty id and is not put among the stored decks; a stored one has the id
    // "d1" and is registered before the collection opens.
    EditDeckUI* openEditor(const std::vector<Entry>& entries, bool isNew = false) {
        auto userDeck = std::make_shared<UserDeck>(isNew, "champ_a", isNew ? "" : "d1");
        userDeck->setName("Alpha");
        for (const auto& e : entries)
            userDeck->addCard(std::make_shared<UserDeckCard>(e.id, e.amount));
        if (!isNew)
            setDecks({userDeck});
        openCollection();
        auto deckForEdit = std::make_shared<DeckForEdit>(userDeck, "champ_a");
        // Set before setDeck, because the editor reads this flag while it builds its rows and
        // decides whether to ask for a name.
        deckForEdit->isNew = isNew;
        EditDeckUI* editor = deckList()->editBars->showBar<EditDeckUI>();
        if (editor)
            editor->setDeck(deckForEdit);
        return editor;
    }
    // A fresh screen for the next case of a table, with the editor on that deck.
    EditDeckUI* freshEditor(const std::vector<Entry>& entries, bool isNew = false) {
        // The fixture object itself stays the same: questions kept by earlier cases remain in the
        // list, and desktop keeps the device read at construction.
        TearDown();
        SetUp();
        return openEditor(entries, isNew);
    }
    // Twelve cards of two copies: a complete deck.
    static std::vector<Entry> fullDeck() {
        // Uses f10 to f21, 24 cards in total, which leaves f22 and f23 as owned cards outside the
        // deck.
        std::vector<Entry> entries;
        for (int i = 0; i < 12; ++i)
            entries.push_back({"f" + std::to_string(10 + i), 2});
        return entries;
    }
    // "id xN" per row in sibling order.
    static std::vector<std::string> rowsOf(const EditDeckUI& editor) {
        // Pairing the sibling index with the text lets a plain sort restore the order on screen,
        // whatever order the editor's own list has. Rows already on their way out are skipped. Two
        // bolts give "bolt x2".
        std::vector<std::pair<int, std::string>> placed;
        for (CardDeckUI* row : editor.rows())
            if (!row->_onDestroying)
                placed.emplace_back(row->gameObject().siblingIndex(),
                                    row->getCardId() + " x" + std::to_string(row->getCountCards()));
        std::sort(placed.begin(), placed.end());
        std::vector<std::string> out;
        for (auto& [place, text] : placed)
            out.push_back(text);
        return out;
    }
    // Payloads of the recorded "sfx" events in the order the recorder returns them.
    static std::vector<std::string> sounds() {
        std::vector<std::string> out;
        for (const auto& e : engine::Recorder::current().eventsNamed("sfx"))
            out.push_back(e.payload);
        return out;
    }
    // Tests the active flag of the count's parent object itself, so a hidden ancestor higher up
    // makes no difference.
    static bool countShown(const CardDeckUI& row) {
        return row._textCount->gameObject().parent()->activeSelf();
    }

    std::vector<UiHooks::YesOrNo> questions;
    // Read when the fixture is constructed, thus before SetUp or a test body can change the
    // device.
    platform::DeviceInfo desktop = platform::Device::info();
};

class DeckEditBookTest : public EditDeckTest {
  protected:
    // Searches the cards the book currently shows, so a card on another page gives null, just as
    // an unknown id or a missing book does.
    CardOnBookEditDeckUI* bookCard(const std::string& id) {
        if (CardsBookUI* b = book())
            for (const auto& ref : b->currentCardsUI)
                if (auto* v = ref.get(); v && v->cardDataInfo && v->cardDataInfo->idString == id)
                    return v->getComponent<CardOnBookEditDeckUI>();
        return nullptr;
    }
    // "lock TEXT" or "open", then the deck counter: "pips P/N owned T", or "no counter".
    std::string stateOf(const std::string& id) {
        // Condenses what the player sees on a book card into one string. An open card with two of
        // two pips lit and three copies owned reads "open, pips 2/2 owned 3".
        CardOnBookEditDeckUI* card = bookCard(id);
        if (!card)
            return "not on the page";
        std::string out = card->_lockObject->activeSelf() ? "lock" + card->_textLock->text()
                                                          : std::string("open");
        CardCounterUI* counter = card->_cardCounterUI.get();
        // The plain copies count gives way to the deck counter.
        if (counter->counterText && counter->counterText->gameObject().activeInHierarchy())
            out += ", plain count shown";
        // The card has two counter objects, and the one active in the hierarchy is read; if both
        // were active, editDeckMax2 would win as the later one.
        CardCounterOnDeckUI* shown = nullptr;
        for (auto* c : {counter->editDeckMax1.get(), counter->editDeckMax2.get()})
            if (c->gameObject().activeInHierarchy())
                shown = c;
        if (!shown)
            return out + ", no counter";
        // Lit pips are counted by their own active flag, while the size of the list gives the
        // total.
        int on = 0;
        for (const auto& pip : shown->_on)
            on += pip->activeSelf();
        return out + ", pips " + std::to_string(on) + "/" + std::to_string(shown->_on.size()) +
               " owned " + shown->counterText->text();
    }
};

}  // namespace qm::testing
