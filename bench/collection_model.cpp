// The collection model's hot paths on a generated catalogue: a card book rebuild with a search
// text and every kind of filter set, and the completion of an empty deck from 600 distinct owned
// cards (two copies each). The "pick" counter of the completion is the time per pick.
#include <benchmark/benchmark.h>

#include <cctype>
#include <map>
#include <memory>
#include <string>

#include "collection/model/card_filter_multi.h"
#include "collection/model/card_filter_name.h"
#include "collection/model/cards_book.h"
#include "collection/model/deck_generator.h"
#include "core/content/content_text.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/services/data_store.h"
#include "core/user/card_count.h"
#include "core/user/user_champion.h"
#include "core/user/user_deck.h"
#include "core/user/user_resources.h"
#include "core/user/user_services.h"
#include "engine/random.h"

namespace {

// This table and kWords both have seven entries and are indexed with the same i % 7, so a realm
// always comes with the same word: Shadow with Spirit, Neutral with Knight.
const char* const kRealms[] = {"Order", "Chaos", "Nature", "Myth", "Light", "Shadow", "Neutral"};
const char* const kRarities[] = {"COMMON", "UNCOMMON", "RARE", "EPIC_RARE", "LEGEND_RARE"};
const char* const kWords[] = {"Soldier", "Beast", "Undead", "Dragon", "Mage", "Spirit", "Knight"};

// Works on its own copy of the text. The cast to unsigned char is needed because std::tolower is
// undefined for negative values, which a plain char can hold.
std::string lower(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// 3,000 cards over the seven realms, a quarter of them spells, with names, rules texts and
// descriptions to search; the user owns two copies of each of the first 600 Shadow and Neutral
// cards and the champion "Bench Champion" of Shadow.
struct Catalogue {
    // Read by the text lookup installed in the constructor, which captures this object's address.
    // The object must therefore neither move nor die while the lookup is in use.
    std::map<std::string, std::string> texts;

    Catalogue() {
        auto source = std::make_shared<qm::JsonTableSource>();
        // Each list starts as a lone bracket, so a size above 1 means that it already has a record
        // and needs a comma before the next one.
        std::string lores = "[", allies = "[", spells = "[";
        for (int r = 0; r < 7; ++r)
            lores += std::string(r ? "," : "") + R"({"idString": "lore_)" + lower(kRealms[r]) +
                     R"(", "name": ")" + kRealms[r] + "\"}";
        // The fields come from remainders of i, so the catalogue is the same on every run. Card 5
        // is an ally (5 % 4 is 1) of Shadow with mana 5, rarity COMMON, health 6 and strength 1,
        // named "Spirit of the Shadow 5".
        for (int i = 0; i < 3000; ++i) {
            const std::string id = "card_" + std::to_string(i);
            const bool spell = i % 4 == 0;
            const std::string realm = kRealms[i % 7];
            const std::string word = kWords[i % 7];
            std::string& list = spell ? spells : allies;
            list += std::string(list.size() > 1 ? "," : "") + R"({"idString": ")" + id +
                    R"(", "name": "Card )" + std::to_string(i) + R"(", "nameKey": ")" + id +
                    R"(_name", "descriptionKey": ")" + id + R"(_description", "abilityDescriptionLongKey": ")" +
                    id + R"(_rules", "cardType": ")" + (spell ? "SPELL" : "ALLY") +
                    R"(", "itemType": "Card", "mana": )" + std::to_string(i % 11) +
                    R"(, "rarity": ")" + kRarities[i % 5] + R"(", "specification": ")" + realm + " " +
                    word + R"(", "loreSphereNames": ")" + realm +
                    R"(", "loreSpheres": [{"lore": {"refId": "lore_)" + lower(realm) +
                    R"("}}], "health": )" + std::to_string(1 + i % 9) + R"(, "strength": )" +
                    std::to_string(1 + i % 5) + "}";
            // The keys must match the nameKey, abilityDescriptionLongKey and descriptionKey
            // written into the record above, as the lookup finds texts by exact key.
            texts[id + "_name"] = word + " of the " + realm + " " + std::to_string(i);
            // Cards whose index divides by 3 get the text that opens with "Guard"; the others get
            // one that has the same letters only inside "bodyguard".
            texts[id + "_rules"] = i % 3 ? "Summon: deal 2 damage to a bodyguard."
                                         : "Guard. When this dies, draw a card.";
            texts[id + "_description"] = "An old " + lower(word) + " tale of the " + realm + ".";
        }
        source->texts["Lore"] = lores + "]";
        source->texts["Ally"] = allies + "]";
        source->texts["Spell"] = spells + "]";
        source->texts["Champion"] =
            R"([{"idString": "bench_champion", "name": "Bench Champion", "cardType": "CHAMPION",
                "itemType": "Champion", "loreSpheres": [{"lore": {"refId": "lore_shadow"}}]}])";
        // Supplies the record for level 1, the level given to the user's champion further down.
        source->texts["ChampionAscension"] = R"([{"idString": "a1", "level": 1, "equipments": 0}])";
        qm::JsonTools::setEntrySource(source);
        // A key without a text is returned as it is, so a missing entry shows up as its own key
        // and not as an empty text. The second argument is ignored.
        qm::ContentText::setLookup([this](std::string_view key, const std::vector<std::string>&) {
            const auto it = texts.find(std::string(key));
            return it == texts.end() ? std::string(key) : it->second;
        });

        qm::UserServices::installCardServices();
        auto collection = std::make_shared<qm::UserCollection>();
        // Shadow and Neutral are remainders 5 and 6 of i % 7, which makes 428 cards each and 856
        // in all, so there are enough to reach the limit of 600. With two copies each the user
        // owns 1200 cards.
        for (const auto& card : qm::JsonCardsManager::getCards()) {
            if (collection->cards.size() == 600)
                break;
            if (card->loreSphereNames == "Shadow" || card->loreSphereNames == "Neutral")
                collection->cards.push_back(std::make_shared<qm::UserCardInfo>(card->idString, 2));
        }
        qm::UserServices::collection().updateCollection(collection);
        auto inventory = std::make_shared<qm::UserInventory>();
        auto champion = std::make_shared<qm::UserChampion>();
        // The id has to equal the idString in the Champion table and the one passed to the deck in
        // the completion benchmark.
        champion->championReference = std::make_shared<qm::CardReference>("bench_champion");
        champion->level = 1;
        inventory->userChampions.push_back(champion);
        qm::DataStore::session().UpdateOrAddData(inventory);
    }
};

// Built on the first call and never moved, which keeps the address captured by the text lookup
// valid. Both benchmarks share it, and both call it before their timed loop.
Catalogue& catalogue() {
    static Catalogue c;
    return c;
}

// Builds a fresh set on every call, so no filter state carries over from one rebuild to the next.
std::shared_ptr<qm::CardsFilters> everyKind() {
    auto set = std::make_shared<qm::CardsFilters>();
    // The search first: every visible card is searched.
    set->getFilter<qm::CardFilterName>(true)->setName("Guard");
    auto mana = set->getFilter<qm::CardFilterMana>(true);
    // The catalogue's costs run from 0 to 10, so 0, 9 and 10 are left out of this filter.
    for (int cost = 1; cost <= 8; ++cost)
        mana->setMana(cost);
    set->getFilter<qm::CardFilterLore>(true)->enableFilter("Myth", false);
    set->getFilter<qm::CardFilterRarity>(true)->enableFilter("LEGEND_RARE", false);
    set->getFilter<qm::CardFilterType>(true)->enableFilter("CHAMPION", false);
    set->getFilter<qm::CardFilterOwned>(true)->enableFilter("NoUser", true);
    return set;
}

void BM_CardsBook_RebuildWithEveryFilterKind(benchmark::State& state) {
    // Called for its side effects: it installs the entry source and the text lookup, which must be
    // there before the cards are fetched for the book.
    catalogue();
    qm::CardsBook book(qm::JsonCardsManager::getCards());
    for (auto _ : state) {
        // A new search text each time, as typing does: the pattern is compiled again.
        book.applyFilter(everyKind());
        benchmark::DoNotOptimize(book.countPages);
    }
    state.counters["cards"] = static_cast<double>(qm::JsonCardsManager::getCards().size());
    // The page count left by the last rebuild; every rebuild uses the same filters on the same
    // cards.
    state.counters["pages"] = book.countPages;
}
BENCHMARK(BM_CardsBook_RebuildWithEveryFilterKind)->Unit(benchmark::kMillisecond);

void BM_DeckGenerator_CompleteEmptyDeck(benchmark::State& state) {
    catalogue();
    // Seeded once before the loop, so each run starts from the same random sequence, while the
    // iterations within a run go on through it and may pick differently.
    qm::engine::Random::seed(1);
    std::int64_t picks = 0;
    const qm::DeckGenerator::PickListener count = [&picks](const qm::DeckPick&) { ++picks; };
    for (auto _ : state) {
        // The deck starts empty in each iteration, so every completion has the full number of
        // cards to find. Its construction is part of the measured time.
        qm::UserDeck deck(true, "bench_champion", "bench");
        qm::DeckGenerator::completeDeck(deck, count);
        if (deck.getCountCards() != qm::UserDeck::CardsPerDeck)
            state.SkipWithError("the deck was not completed");
    }
    state.counters["picks_per_deck"] =
        static_cast<double>(picks) / static_cast<double>(state.iterations());
    // Rate and invert together give the measured time divided by the picks. Both cover all
    // iterations: 3000 picks in 0.3 s come out as 100 microseconds per pick.
    state.counters["pick"] =
        benchmark::Counter(static_cast<double>(picks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DeckGenerator_CompleteEmptyDeck)->Unit(benchmark::kMillisecond);

}  // namespace
