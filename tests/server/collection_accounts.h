#pragma once
// The local server's record of what each account owns and builds: its cards, decks and
// resources, taken from the account's first full status (the guest fixture) and kept across its
// logins. The collection requests change it as the game's backend does and answer with the
// status to push before the reply:
//   "NewDeck"     the deck of the body under a new id ("deck_<account>_<n>"), pushed as "newDeck"
//   "SaveDeck"    the body's deck ("deckId") replaced; "decks" pushed
//   "RemoveDeck"  the deck of "deckId" removed; "decks" pushed
//   "CraftCard"   one plain copy of "cardId" for its craft price; "collection" and resources
//   "BreakCard"   one copy of "cardId" (a plain one while any is left) for its break gain; decks
//                 holding more copies than are left give one up
//   "BreakMass"   the same for each id of "list"
//   "MarkAsSeen"  the card of "idCard" marked viewed; "collection" pushed
// Prices come from a lookup the program installs (from the content); without one a card costs
// and gives nothing. A request naming a card the lookup does not know, a deck the account does
// not have (or no champion for a new one) or a card it never listed to mark is no collection
// request: the default reply answers it and nothing changes. A card priced −1 for one side
// cannot be crafted (or broken). A craft the account cannot afford, or a break of copies it does
// not hold, fails with nothing changed.
// Used on the server's I/O thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace qm::testing {

class CollectionAccounts {
  public:
    struct Prices {
        int craft = 0;  // −1: never crafted
        int gain = 0;   // −1: never broken
    };
    using PriceLookup = std::function<std::optional<Prices>(const std::string& cardId)>;

    // What a collection request did: the status body to push (none for a refusal) and, for a
    // refusal, the result text and code of the failure reply.
    struct Change {
        std::optional<nlohmann::json> push;
        std::string failure;
        int failureCode = 0;
    };

    void setPrices(PriceLookup lookup) { prices_ = std::move(lookup); }

    // Takes the account's records from its first full status, and writes the kept ones into
    // every later one.
    void fillStatus(std::int64_t account, nlohmann::json& status);

    // An opened pack: each of `kept` joins the records as a plain unseen copy, each of `broken`
    // (one per broken card) adds its break gain to "CraftingEssence". The answer is the account's
    // "collection" after it, for the opening's status, so that the collection screen shows the new
    // cards; the essence is for later statuses only, since the client adds it on close. An account
    // with no records yet (never signed in) is left alone, so that its first status still seeds
    // them, and has no answer.
    std::optional<nlohmann::json> addOpenedPack(std::int64_t account,
                                                const std::vector<std::string>& kept,
                                                const std::vector<std::string>& broken);

    // Cards a reward gives (a won campaign mission): each id joins the records as a plain unseen
    // copy. The status body to push ("collection" only: the resources are paid elsewhere); none
    // for an account with no records yet or no ids.
    std::optional<nlohmann::json> addRewardCards(std::int64_t account,
                                                 const std::vector<std::string>& cardIds);

    // The account's deck of that "idString" as its records keep it; none without one.
    std::optional<nlohmann::json> deck(std::int64_t account, const std::string& deckId) const;

    // None when `inner` is no collection request.
    std::optional<Change> apply(std::int64_t account, const std::string& inner,
                                const nlohmann::json& content, const std::string& body);

  private:
    struct State {
        nlohmann::json cards = nlohmann::json::array();
        nlohmann::json decks = nlohmann::json::array();
        nlohmann::json resources = nlohmann::json::object();
        int nextDeck = 1;
    };

    std::optional<Prices> pricesOf(const std::string& cardId) const;
    static nlohmann::json* entryOf(State& state, const std::string& cardId);
    static void addPlainCopy(State& state, const std::string& cardId);
    static int totalOf(const nlohmann::json& entry);
    // False when the account holds no copy.
    bool breakOne(State& state, const std::string& cardId, bool& decksChanged);
    static nlohmann::json collectionPush(const State& state, bool withDecks);

    std::map<std::int64_t, State> states_;
    PriceLookup prices_;
};

}  // namespace qm::testing
