#pragma once
// The user's decks on the client: the list the server sent with the login and the status
// updates (also stored in the session under the deck list's type), decks the server created
// added later, the decks selected for ordinary battles and for the solo arena, and the sort mode
// of each deck list, all kept in the preferences ("selected_deck_id <uid>",
// "selected_deck_id_Solo <uid>", "DeckSort <uid> <screen>", each with the environment suffix)
// and saved at once. Screens get the stored decks wrapped as DeckForEdit, never copies, so edits
// change the stored deck. After the collection takes a copy of a card away, every deck holding
// more copies than are left (the one open in the editor included) gives one up and
// "REMOVED_CARDS_FROM_DECK" is posted once; nothing is sent.
//
// Selection: an unknown stored id selects the first deck for ordinary battles, none for the
// solo arena. A stored sort text that is not a mode name, compared case-sensitively, reads as
// Alphabetically; sort modes once read stay for the run (reset() reads only the selections
// again). Class-level state; main thread only.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/content/json_enum.h"
#include "core/content/record_mapping.h"

namespace qm {

class Card;
class DeckForEdit;
class UserDeck;

QM_ENUM(SortDeckBy, Alphabetically = 0, Champion = 1, Chronologically = 2)
QM_ENUM(sortDeckScreen, Default = 0, Collection = 1, DeckSelector = 2)

class DecksManager {
  public:
    using Decks = JsonList<UserDeck>;

    static constexpr int MAX_SPELLBOOKS_ALLOWED = 50;
    // ViewType COLLECTION: the collection screen's deck list.
    static constexpr int VIEW_COLLECTION = 64;

    static void init();
    // The start sequence's call when the game managers are initialised.
    static void reset();

    static Decks& getDecks();
    static const std::unordered_map<std::string, std::shared_ptr<UserDeck>>& getDecksById();
    static std::shared_ptr<UserDeck> getDeck(std::string_view id);
    // A null list leaves an empty one and nothing in the session.
    static void updateDecks(std::shared_ptr<Decks> decks);
    static void removeDecks();
    // A deck without an id is refused through the error manager (raised on its next frame);
    // a known id is replaced, the new object going last.
    static void addDeck(std::shared_ptr<UserDeck> deck);
    static void removeDeck(std::string_view id);
    static void decodeNames();

    static std::shared_ptr<UserDeck> getSelectedDeck();
    static std::shared_ptr<UserDeck> getSelectedSoloDeck();
    // Saves the id and gives the session's pending battle the deck's champion record.
    static void selectedDeck(const std::string& id);
    static void selectedDeckSolo(const std::string& id);
    static std::shared_ptr<UserDeck> getTutorialDeck();
    static void selectTutorialDeck();
    static std::vector<std::shared_ptr<UserDeck>> getDecksChampion(std::string_view championId);
    static std::vector<std::shared_ptr<UserDeck>> getChampionDecks(std::string_view championId);

    static std::shared_ptr<DeckForEdit> getSelectedDeckForEdit();
    static std::shared_ptr<DeckForEdit> getDeckForEdit(std::string_view id);
    // Every deck wrapped, in the order of the shown list's sort mode.
    static std::vector<std::shared_ptr<DeckForEdit>> getDecksForEdit();

    static void setSortScreen(int viewType);
    static sortDeckScreen sortScreen() { return sortDeckScreenSelected_; }
    static SortDeckBy getSortMode();
    static void selectSortMode(SortDeckBy mode);
    static void sortDeckForEdit(std::vector<std::shared_ptr<DeckForEdit>>& decks,
                                sortDeckScreen screen);

    static std::vector<std::shared_ptr<UserDeck>> getDecksWithMoreCard(std::string_view idCard,
                                                                       int contCardsNow);
    static void onRemovedCard(const Card& card);
    static void brokeCardsOnDecks(const std::vector<std::shared_ptr<UserDeck>>& decks,
                                  std::string_view idCard);

    static void logSaveDeck(const UserDeck&) {}
    static void log(std::string_view) {}

    static inline std::shared_ptr<DeckForEdit> editDeck;

    // The preference keys, without the environment suffix.
    static std::string getDeckIdPrefSave();
    static std::string getDeckSoloIdPrefSave();
    static std::string getDeckSortPrefSave(sortDeckScreen screen);

    // Forgets everything, the read sort modes included (tests and a new run).
    static void restoreDefaults();

  private:
    static void saveCurrentDeck(const std::string& id);
    static void saveCurrentDeckSolo(const std::string& id);
    static void loadCurrentDeck();
    static void loadCurrentSoloDeck();
    static void loadSort();

    static inline std::shared_ptr<Decks> decks_;
    static inline std::unique_ptr<std::unordered_map<std::string, std::shared_ptr<UserDeck>>>
        decksById_;
    static inline std::string currentDeckId_;
    static inline std::string currentDeckSoloId_;
    static inline bool init_ = false;
    static inline std::map<sortDeckScreen, SortDeckBy> currentSortDeckBy_;
    static inline sortDeckScreen sortDeckScreenSelected_ = sortDeckScreen::Default;
};

}  // namespace qm
