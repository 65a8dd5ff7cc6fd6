/*
 * Installs a content table as the process-wide source of records and builds the JSON body of a
 * battle from it. Both gameBody overloads take the same path: records copies out the usable
 * entries, sideBody builds each side, and battleBody joins the two. Content has to be installed
 * first, because an empty list of configurations makes either overload throw. The seeded overload
 * draws decks, relics and configuration from one generator, so the order of its draws is part of
 * its result.
 */
#include "sim_setup.h"

#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/state/card_instance.h"
#include "content_tool.h"
#include "core/content/battle_config.h"
#include "core/content/card_services.h"
#include "core/content/champion.h"
#include "core/content/content_list_registry.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/content/mode_records.h"
#include "core/content/record_json.h"
#include "core/content/relic.h"
#include "core/services/data_store.h"
#include "core/text/text_environment.h"
#include "core/text/text_manager.h"
#include "sim_random.h"
#include "tutorial/battles/tutorial_battle_config.h"

namespace qm::sim {
namespace {

// The test writes these five counts out as plain numbers, so a change here has to be made there
// too.
constexpr int FIELD_SLOTS = 7;  // the champion's slot and six for allies
constexpr int HAND_SLOTS = 8;
constexpr int REVEALED_SLOTS = 3;
constexpr int EQUIPMENT_SLOTS = 3;
// Used twice: for the relic slot ids of a side and for how many relics the seeded gameBody draws
// for it.
constexpr int RELIC_SLOTS = 2;

// Runs on install and on uninstall alike, so that what was read from one content does not linger
// under the next.
void clearCaches() {
    DataStore::session().clear();
    JsonCardsManager::clearCachedJsons();
    TutorialBattleConfig::reset();
}

template <class T>
std::vector<std::shared_ptr<T>> records() {
    // A missing list gives an empty vector and null entries are dropped, so callers test only for
    // emptiness. The vector shares ownership of the records, which therefore live at least as long
    // as it does.
    std::vector<std::shared_ptr<T>> out;
    if (const auto list = JsonTools::getList<T>(false))
        for (const auto& record : *list)
            if (record)
                out.push_back(record);
    return out;
}

// The list must not be empty, since the index is drawn below its size. The result refers into the
// list, so the list has to outlive it.
template <class T>
const std::shared_ptr<T>& pick(const std::vector<std::shared_ptr<T>>& list, std::mt19937& random) {
    return list[uniformBelow(random, static_cast<std::uint32_t>(list.size()))];
}

// The body's trees are built in place: the braced form copies every nested value once more.
using Object = nlohmann::json::object_t;

// A default-constructed json is null, and members would throw on it.
nlohmann::json object() {
    return nlohmann::json(nlohmann::json::value_t::object);
}

// The map sorts by key, so the order of the emplace calls does not show in the dumped text.
// Emplacing a key that is already there keeps the first value.
Object& members(nlohmann::json& j) {
    return j.get_ref<Object&>();
}

// For side "a", kind "F" and count 7 this gives "aF0" to "aF6". The side prefix keeps the ids of
// the two sides apart.
nlohmann::json slotIds(const std::string& side, const char* kind, int count) {
    nlohmann::json ids(nlohmann::json::value_t::array);
    auto& list = ids.get_ref<nlohmann::json::array_t&>();
    list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        list.emplace_back(side + kind + std::to_string(i));
    return ids;
}

nlohmann::json sideBody(const std::string& side, std::int64_t userId, const char* nickname,
                        const StarterDeck& deck, const std::vector<std::shared_ptr<Relic>>& relics) {
    const auto champion = deck.referencedChampion();
    if (!champion)
        throw std::runtime_error("a starter deck names no known champion");
    ChampionInstanceData hero(side + "hero", *champion, 1, relics);
    for (auto& equipment : hero.equipments)
        equipment.locked = false;  // every blood ability usable, whatever the level tables say
    // These ids replace whatever the constructor assigned, so they depend only on side and
    // position: "arelic0", "arelic1", and likewise "aeq0".
    for (std::size_t i = 0; i < hero.relics.size(); ++i)
        hero.relics[i].instanceId = side + "relic" + std::to_string(i);
    for (std::size_t i = 0; i < hero.equipments.size(); ++i)
        hero.equipments[i].instanceId = side + "eq" + std::to_string(i);
    nlohmann::json pile(nlohmann::json::value_t::array);
    auto& cards = pile.get_ref<nlohmann::json::array_t&>();
    cards.reserve(deck.cards.size());
    for (const auto& card : deck.cards)
        if (card) {
            // The entry is already in the pile when its id is made, hence the minus one: the first
            // card of side a is "acard0". Null cards are skipped without leaving a gap in the
            // numbers.
            auto& entry = members(cards.emplace_back(object()));
            entry.emplace("id", card->id);
            entry.emplace("instanceId", side + "card" + std::to_string(cards.size() - 1));
        }
    nlohmann::json user = object();
    members(user).emplace("id", userId);
    members(user).emplace("nickname", nickname);
    nlohmann::json body = object();
    auto& out = members(body);
    out.emplace("user", std::move(user));
    out.emplace("pileCards", std::move(pile));
    out.emplace("slots", slotIds(side, "F", FIELD_SLOTS));
    out.emplace("cardsInHand", slotIds(side, "H", HAND_SLOTS));
    out.emplace("revealedSlots", slotIds(side, "R", REVEALED_SLOTS));
    out.emplace("equipmentSlots", slotIds(side, "E", EQUIPMENT_SLOTS));
    out.emplace("relicSlots", slotIds(side, "X", RELIC_SLOTS));
    out.emplace("lastKilled", side + "K");
    out.emplace("lastPlayed", side + "P");
    out.emplace("lastSummoned", side + "S");
    out.emplace("lastConsumed", side + "C");
    out.emplace("cardBackId", "back");
    // Written last because the hero must already have its unlocked equipment and its final
    // instance ids.
    out.emplace("champion", toJson(hero));
    return body;
}

// The members both kinds of battle share.
nlohmann::json battleBody(std::uint64_t battleId, nlohmann::json challenger,
                          nlohmann::json challenged, const char* initialTurn,
                          const char* battleType, const std::string& configId) {
    nlohmann::json body = object();
    auto& out = members(body);
    // The same number appears as text and as a number: 17 gives "sim-17" here and 17 in battleId.
    out.emplace("id", "sim-" + std::to_string(battleId));
    out.emplace("battleId", static_cast<std::int64_t>(battleId));
    out.emplace("gameId", 1);
    out.emplace("challenger", std::move(challenger));
    out.emplace("challenged", std::move(challenged));
    out.emplace("initialTurn", initialTurn);
    out.emplace("battleType", battleType);
    nlohmann::json config = object();
    members(config).emplace("id", configId);
    out.emplace("config", std::move(config));
    return body;
}

}  // namespace

void installContent(const std::filesystem::path& source) {
    // Loading comes first: if it throws, the content installed before is still in place.
    auto table = tools::loadContentSource(source);
    registerContentLists();
    JsonTools::resetForTests();
    clearCaches();
    CardServices::restoreDefaults();
    JsonTools::setEntrySource(
        std::make_shared<JsonTableSource>(JsonTableSource::Table(table.begin(), table.end())));
}

void uninstallContent() {
    // The source goes before the caches; the other way round, a read in between could fill them
    // from the old content again.
    JsonTools::setEntrySource(nullptr);
    clearCaches();
}

void useContentTexts() {
    // The hook is set before the load below so that the load can use it. It captures nothing and
    // asks JsonTools on each call, so it is not tied to one table.
    TextEnvironment::archiveEntry = [](const std::string& name) {
        return JsonTools::getJsonsText(name);
    };
    TextManager::loadTranslation(LoadFrom::Remote);
}

nlohmann::json gameBody(std::uint64_t seed) {
    const auto decks = records<StarterDeck>();
    const auto configs = records<BattleConfig>();
    const auto relics = records<Relic>();
    if (decks.empty() || configs.empty())
        throw std::runtime_error("the content has no starter deck or no battle configuration");
    // Folds the high half of the seed into the 32 bits used here. Seed 4294967297 is 2^32 + 1, so
    // 1 ^ 1 gives 0 and it draws the same as seed 0, yet its battle id differs and, being odd, it
    // lets the other side begin.
    std::mt19937 random(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
    const auto relicsOf = [&] {
        std::vector<std::shared_ptr<Relic>> chosen;
        // Content without relics is allowed. Nothing is drawn then, so the configuration takes the
        // draw that would have been the first relic's.
        if (relics.empty())
            return chosen;
        while (chosen.size() < static_cast<std::size_t>(RELIC_SLOTS))
            chosen.push_back(pick(relics, random));
        return chosen;
    };
    // Draw order: deck a, deck b, two relics for a, two for b, configuration. Reordering these
    // lines changes the battle that a seed stands for. Draws are independent, so both sides may
    // get the same deck and a side the same relic twice.
    const StarterDeck& deckA = *pick(decks, random);
    const StarterDeck& deckB = *pick(decks, random);
    const auto relicsA = relicsOf();
    const auto relicsB = relicsOf();
    const auto& config = pick(configs, random);
    // Side a first: building a side draws instance ids.
    auto challenger = sideBody("a", SIDE_A_USER_ID, "U2lkZSBB", deckA, relicsA);
    auto challenged = sideBody("b", SIDE_B_USER_ID, "U2lkZSBC", deckB, relicsB);
    return battleBody(seed, std::move(challenger), std::move(challenged),
                      seed % 2 == 0 ? "CHALLENGER" : "CHALLENGED", "SOLO", config->idString);
}

nlohmann::json gameBody(const StarterDeck& challenger, std::int64_t challengerId,
                        const StarterDeck& challenged, std::uint64_t battleId) {
    const auto configs = records<BattleConfig>();
    if (configs.empty())
        throw std::runtime_error("the content has no battle configuration");
    // Two statements rather than calls nested in battleBody, because C++ leaves the order of
    // argument evaluation open and side a has to be built first.
    auto a = sideBody("a", challengerId, "U2lkZSBB", challenger, {});
    auto b = sideBody("b", SIDE_B_USER_ID, "U2lkZSBC", challenged, {});
    nlohmann::json body = battleBody(battleId, std::move(a), std::move(b), "CHALLENGED",
                                     "TUTORIAL_MISSION", configs.front()->idString);
    members(body).emplace("tutorial", true);
    return body;
}

}  // namespace qm::sim
