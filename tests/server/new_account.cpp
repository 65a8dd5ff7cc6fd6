/*
 * Builds two pieces of JSON for a new player: a merge patch over a full status, and a list of
 * market offers. The patch is made from the very fixture it will be laid over, since a merge patch
 * replaces an array whole: champions, decks and cards are copied out, extended where something is
 * missing, and put back complete. Objects are merged key by key, so the patch names only what it
 * changes and sets a key to null to remove it.
 */
#include "server/new_account.h"

#include <algorithm>
#include <string>

#include "core/user/user_deck.h"
#include "server/tutorial_records.h"
#include "sim_tutorial.h"

namespace qm::testing {

namespace {
using json = nlohmann::json;

// Answers a copy, so callers may append to it without touching the fixture; a missing key or a
// value of another type gives an empty array. contains() has to come before parent[key], because
// operator[] on a const object requires the key to exist.
json arrayAt(const json& parent, const char* key) {
    return parent.is_object() && parent.contains(key) && parent[key].is_array() ? parent[key]
                                                                                : json::array();
}

// With `inner` the id is looked up one object deeper, as for a champion's "championReference". A
// missing key reads as null, which equals no string, so a malformed entry counts as no match
// instead of throwing.
bool listsId(const json& list, const char* key, const std::string& id,
             const char* inner = nullptr) {
    return std::any_of(list.begin(), list.end(), [&](const json& entry) {
        const json* at = &entry;
        if (inner) {
            if (!entry.is_object() || !entry.contains(inner))
                return false;
            at = &entry[inner];
        }
        return at->is_object() && at->value(key, json()) == id;
    });
}

// The tutorial battles' deck as {"id", "amount"}, in the order they first come, filled up to a
// whole deck (the mission brief plays only a complete one) with Nature allies.
json majusDeckCards() {
    std::vector<std::string> ids = sim::TutorialBattles::majusDeck();
    for (const char* filler : NewAccount::kFillers)
        for (int copy = 0; copy < NewAccount::kCopies; ++copy)
            if (static_cast<int>(ids.size()) < UserDeck::CardsPerDeck)
                ids.push_back(filler);
    // Merges repeated ids by a linear search rather than through a sorted map, which keeps the
    // order of first appearance: a, b, a becomes a with 2 and b with 1.
    json cards = json::array();
    for (const std::string& id : ids) {
        auto it = std::find_if(cards.begin(), cards.end(),
                               [&](const json& c) { return c["id"] == id; });
        if (it == cards.end())
            cards.push_back({{"id", id}, {"amount", 1}});
        else
            (*it)["amount"] = (*it)["amount"].get<int>() + 1;
    }
    return cards;
}
}  // namespace

json NewAccount::overlay(const json& fixture) {
    const std::string majus = sim::TutorialBattles::kMajus;
    json patch = json::object();
    patch["newUser"] = true;
    patch["user"] = {{"tutorialCheckpoint", kCheckpoint}};
    patch["tutorialProgression"] = {{"checkpoint", kCheckpoint}, {"hints", json::array()}};
    // Only the tutorial campaign is open: the fixture's other missions go (null in a patch).
    json missions = json::object();
    const json held = fixture.value("campaignProgression", json::object());
    if (held.is_object() && held.contains("missions") && held["missions"].is_object())
        for (const auto& [id, progress] : held["missions"].items())
            missions[id] = nullptr;
    // Written after the nulls, so a mission that is both held by the fixture and open keeps its
    // progress instead of being removed.
    const json open = TutorialRecords::missionProgress(kCheckpoint);
    for (const auto& [id, progress] : open.items())
        missions[id] = progress;
    patch["campaignProgression"] = {{"tutorialCheckpoint", kCheckpoint}, {"missions", missions}};

    const json inventory = fixture.value("inventory", json::object());
    json champions = arrayAt(inventory, "userChampions");
    if (!listsId(champions, "id", majus, "championReference"))
        champions.push_back({{"championReference", {{"id", majus}}}, {"level", 1}});
    patch["inventory"] = {{"userChampions", champions}};

    const json deckCards = majusDeckCards();
    json decks = arrayAt(fixture, "decks");
    if (!listsId(decks, "idString", kDeckId))
        decks.push_back({{"idString", kDeckId},
                         {"name", "TWFqdXM="},  // "Majus", Base64 as names travel
                         {"championId", majus},
                         {"date", fixture.value("timestamp", json(0))},
                         {"cards", deckCards}});
    patch["decks"] = decks;

    json cards = arrayAt(fixture.value("collection", json::object()), "cards");
    // Enough copies of each of the deck's cards: a card held already gets more when short.
    for (const json& card : deckCards) {
        const std::string id = card["id"];
        const int needed = card["amount"];
        auto held = std::find_if(cards.begin(), cards.end(), [&](const json& c) {
            return c.is_object() && c.value("id", json()) == id;
        });
        if (held == cards.end()) {
            cards.push_back(
                {{"id", id}, {"amount", needed}, {"glimmerAmount", 0}, {"viewed", true}});
            continue;
        }
        // Read as json, so an amount of another type counts as short instead of throwing. With 3
        // needed, 1 becomes 3 and 5 stays; only the amount is written, the entry's other fields
        // remain.
        const json amount = held->value("amount", json(0));
        if (!amount.is_number_integer() || amount.get<int>() < needed)
            (*held)["amount"] = needed;
    }
    patch["collection"] = {{"cards", cards}};

    const json resources =
        fixture.value("userResources", json::object()).value("resources", json::object());
    const json gold = resources.value("Gold", json(0));
    // userResources enters the patch only when gold is short: 20 becomes 100, while 250 leaves the
    // key out and the fixture's value stands.
    if (!gold.is_number_integer() || gold.get<int>() < kGold)
        patch["userResources"] = {{"resources", {{"Gold", kGold}}}};
    return patch;
}

json NewAccount::offers(const json& monetizationPacks) {
    json out = json::array();
    if (!monetizationPacks.is_array())
        return out;
    for (const json& offer : monetizationPacks) {
        if (!offer.is_object() || !offer.contains("idString") || !offer["idString"].is_string())
            continue;
        // A `disable` that is no boolean counts as not disabled, and a missing section is null and
        // so differs from "Tutorial": such offers are kept.
        const json disabled = offer.value("disable", json(false));
        if ((disabled.is_boolean() && disabled.get<bool>()) || offer.value("section", json()) == "Tutorial")
            continue;
        out.push_back({{"monetizationPackId", offer["idString"]}, {"purchased", 0}, {"viewed", false}});
    }
    return out;
}

}  // namespace qm::testing
