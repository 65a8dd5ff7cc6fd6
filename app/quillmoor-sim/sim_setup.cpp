#include "sim_setup.h"

#include <memory>
#include <random>
#include <stdexcept>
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

constexpr int FIELD_SLOTS = 7;  // the champion's slot and six for allies
constexpr int HAND_SLOTS = 8;
constexpr int REVEALED_SLOTS = 3;
constexpr int EQUIPMENT_SLOTS = 3;
constexpr int RELIC_SLOTS = 2;

void clearCaches() {
    DataStore::session().clear();
    JsonCardsManager::clearCachedJsons();
    TutorialBattleConfig::reset();
}

template <class T>
std::vector<std::shared_ptr<T>> records() {
    std::vector<std::shared_ptr<T>> out;
    if (const auto list = JsonTools::getList<T>(false))
        for (const auto& record : *list)
            if (record)
                out.push_back(record);
    return out;
}

template <class T>
const std::shared_ptr<T>& pick(const std::vector<std::shared_ptr<T>>& list, std::mt19937& random) {
    return list[uniformBelow(random, static_cast<std::uint32_t>(list.size()))];
}

nlohmann::json slotIds(const std::string& side, const char* kind, int count) {
    nlohmann::json ids = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        ids.push_back(side + kind + std::to_string(i));
    return ids;
}

nlohmann::json sideBody(const std::string& side, std::int64_t userId, const char* nickname,
                        const StarterDeck& deck, std::vector<std::shared_ptr<Relic>> relics) {
    const auto champion = deck.referencedChampion();
    if (!champion)
        throw std::runtime_error("a starter deck names no known champion");
    ChampionInstanceData hero(side + "hero", *champion, 1, relics);
    for (auto& equipment : hero.equipments)
        equipment.locked = false;  // every blood ability usable, whatever the level tables say
    for (std::size_t i = 0; i < hero.relics.size(); ++i)
        hero.relics[i].instanceId = side + "relic" + std::to_string(i);
    for (std::size_t i = 0; i < hero.equipments.size(); ++i)
        hero.equipments[i].instanceId = side + "eq" + std::to_string(i);
    nlohmann::json pile = nlohmann::json::array();
    int n = 0;
    for (const auto& card : deck.cards)
        if (card)
            pile.push_back({{"id", card->id}, {"instanceId", side + "card" + std::to_string(n++)}});
    return {{"user", {{"id", userId}, {"nickname", nickname}}},
            {"pileCards", pile},
            {"slots", slotIds(side, "F", FIELD_SLOTS)},
            {"cardsInHand", slotIds(side, "H", HAND_SLOTS)},
            {"revealedSlots", slotIds(side, "R", REVEALED_SLOTS)},
            {"equipmentSlots", slotIds(side, "E", EQUIPMENT_SLOTS)},
            {"relicSlots", slotIds(side, "X", RELIC_SLOTS)},
            {"lastKilled", side + "K"},
            {"lastPlayed", side + "P"},
            {"lastSummoned", side + "S"},
            {"lastConsumed", side + "C"},
            {"cardBackId", "back"},
            {"champion", toJson(hero)}};
}

}  // namespace

void installContent(const std::filesystem::path& source) {
    auto table = tools::loadContentSource(source);
    registerContentLists();
    JsonTools::resetForTests();
    clearCaches();
    CardServices::restoreDefaults();
    JsonTools::setEntrySource(
        std::make_shared<JsonTableSource>(JsonTableSource::Table(table.begin(), table.end())));
}

void uninstallContent() {
    JsonTools::setEntrySource(nullptr);
    clearCaches();
}

void useContentTexts() {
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
    std::mt19937 random(static_cast<std::uint32_t>(seed ^ (seed >> 32)));
    const auto relicsOf = [&] {
        std::vector<std::shared_ptr<Relic>> chosen;
        if (relics.empty())
            return chosen;
        while (chosen.size() < static_cast<std::size_t>(RELIC_SLOTS))
            chosen.push_back(pick(relics, random));
        return chosen;
    };
    const StarterDeck& deckA = *pick(decks, random);
    const StarterDeck& deckB = *pick(decks, random);
    const auto relicsA = relicsOf();
    const auto relicsB = relicsOf();
    const auto& config = pick(configs, random);
    return {{"id", "sim-" + std::to_string(seed)},
            {"battleId", static_cast<std::int64_t>(seed)},
            {"gameId", 1},
            {"challenger", sideBody("a", SIDE_A_USER_ID, "U2lkZSBB", deckA, relicsA)},
            {"challenged", sideBody("b", SIDE_B_USER_ID, "U2lkZSBC", deckB, relicsB)},
            {"initialTurn", seed % 2 == 0 ? "CHALLENGER" : "CHALLENGED"},
            {"battleType", "SOLO"},
            {"config", {{"id", config->idString}}}};
}

nlohmann::json gameBody(const StarterDeck& challenger, std::int64_t challengerId,
                        const StarterDeck& challenged, std::uint64_t battleId) {
    const auto configs = records<BattleConfig>();
    if (configs.empty())
        throw std::runtime_error("the content has no battle configuration");
    return {{"id", "sim-" + std::to_string(battleId)},
            {"battleId", static_cast<std::int64_t>(battleId)},
            {"gameId", 1},
            {"challenger", sideBody("a", challengerId, "U2lkZSBB", challenger, {})},
            {"challenged", sideBody("b", SIDE_B_USER_ID, "U2lkZSBC", challenged, {})},
            {"initialTurn", "CHALLENGED"},
            {"battleType", "TUTORIAL_MISSION"},
            {"tutorial", true},
            {"config", {{"id", configs.front()->idString}}}};
}

}  // namespace qm::sim
