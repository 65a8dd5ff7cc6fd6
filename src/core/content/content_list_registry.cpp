/*
 * Keeps the table of record list types that tools look up by name, and does the whole-text part of
 * checking a list. registerContentLists fills the table through add<T>(), which builds the type's
 * functions in the JSON header and hands them to add(ContentListType). Until that has run, find
 * returns null and all returns nothing. A type's check first calls parseForCheck, and maps the
 * records one by one only when that returns an array.
 */
#include "core/content/content_list_registry.h"

#include <algorithm>
#include <map>

#include "core/content/ally.h"
#include "core/content/app_config.h"
#include "core/content/battle_config.h"
#include "core/content/campaign.h"
#include "core/content/card_pack_definition.h"
#include "core/content/champion.h"
#include "core/content/content_list_registry_json.h"
#include "core/content/cosmetic.h"
#include "core/content/equipment.h"
#include "core/content/glory_path.h"
#include "core/content/lore.h"
#include "core/content/mode_records.h"
#include "core/content/quest.h"
#include "core/content/monetization_pack.h"
#include "core/content/rarity.h"
#include "core/content/relic.h"
#include "core/content/spell.h"
#include "platform/json_reader.h"

namespace qm {

// These specializations give the id and name for records whose keys are not idString and name.
// They must stand before the add<T>() calls below, because those instantiate the template and a
// later specialization would be ill-formed.
template <>
struct ContentRecordKey<Train> {
    static std::string id(const Train& t) { return std::to_string(t.trainId); }
    static std::string name(const Train&) { return {}; }
};
template <>
struct ContentRecordKey<VersusReward> {
    static std::string id(const VersusReward& r) { return std::to_string(r.chestLevel); }
    static std::string name(const VersusReward& r) { return r.name; }
};
template <>
struct ContentRecordKey<StarterDeck> {
    // A deck is known by its champion's id; without a champion the id is empty, and the duplicate
    // check passes over empty ids.
    static std::string id(const StarterDeck& d) {
        return d.champion ? d.champion->id : std::string();
    }
    static std::string name(const StarterDeck& d) { return d.image; }
};
template <>
struct ContentRecordKey<AppConfig> {
    static std::string id(const AppConfig& c) { return c.idString; }
    static std::string name(const AppConfig& c) { return c.key; }
};
template <>
struct ContentRecordKey<FusionCost> {
    static std::string id(const FusionCost& c) { return c.idString; }
    static std::string name(const FusionCost& c) { return c.rarity; }
};
template <>
struct ContentRecordKey<Rarity> {
    static std::string id(const Rarity& r) { return r.idString; }
    static std::string name(const Rarity& r) { return r.rarity; }
};

namespace {

// A static inside the function is built on first use, so registration also works during the
// start-up of other static objects. std::less<> lets find search with a string_view without making
// a string.
std::map<std::string, ContentListType, std::less<>>& types() {
    static std::map<std::string, ContentListType, std::less<>> t;
    return t;
}

}  // namespace

// The order of these lines does not show in all(), since the table sorts by name. A second call
// replaces the entries instead of doubling them.
void registerContentLists() {
    ContentListRegistry::add<Ally>();
    ContentListRegistry::add<Spell>();
    ContentListRegistry::add<Enhancement>();
    ContentListRegistry::add<Champion>();
    ContentListRegistry::add<Equipment>();
    ContentListRegistry::add<Relic>();
    ContentListRegistry::add<Lore>();
    ContentListRegistry::add<BattleConfig>();
    ContentListRegistry::add<DrawBehaviour>();
    ContentListRegistry::add<ManaBehaviour>();
    ContentListRegistry::add<BloodBehaviour>();
    ContentListRegistry::add<BattleAbility>();
    ContentListRegistry::add<AppConfig>();
    ContentListRegistry::add<Unlock>();
    ContentListRegistry::add<Loot>();
    ContentListRegistry::add<Rarity>();
    ContentListRegistry::add<FusionCost>();
    ContentListRegistry::add<MonetizationPack>();
    ContentListRegistry::add<Cosmetic>();
    ContentListRegistry::add<CardPackDefinition>();
    ContentListRegistry::add<Consumable>();
    ContentListRegistry::add<Resource>();
    ContentListRegistry::add<Campaign>();
    ContentListRegistry::add<ArenaRank>();
    ContentListRegistry::add<SoloArena>();
    ContentListRegistry::add<Train>();
    ContentListRegistry::add<StarterDeck>();
    ContentListRegistry::add<VersusReward>();
    ContentListRegistry::add<GloryPath>();
    ContentListRegistry::add<RecruitReward>();
    ContentListRegistry::add<Quest>();
}

std::string ContentListProblem::toString() const {
    std::string out = "list " + list;
    // Tests whether an index is present, not its value, so the first record is still named: "list
    // Ally, index 0: a null record".
    if (index)
        out += ", index " + std::to_string(*index);
    if (!key.empty())
        out += ", key " + key;
    return out + ": " + problem;
}

void ContentListRegistry::add(ContentListType type) {
    // The name is copied first because type is moved into the table as the value and must keep its
    // own name.
    auto name = type.name;
    types().insert_or_assign(std::move(name), std::move(type));
}

const ContentListType* ContentListRegistry::find(std::string_view name) {
    // The pointer leads into the map's own node. Adding other types leaves it valid, and replacing
    // this type assigns to the same node, so the pointer then shows the new functions.
    const auto it = types().find(name);
    return it == types().end() ? nullptr : &it->second;
}

std::vector<const ContentListType*> ContentListRegistry::all() {
    std::vector<const ContentListType*> out;
    for (const auto& [name, type] : types())
        out.push_back(&type);
    return out;
}

// Returns the document only when it is an array. Failures caught here become entries in problems
// instead of leaving the function, so a tool can print them with the record problems.
std::optional<Json> ContentListRegistry::parseForCheck(std::string_view name, std::string_view text,
                                                       std::vector<ContentListProblem>& problems) {
    try {
        Json doc = platform::readJson(text);
        // The loader stores no list for null, so every lookup in it fails.
        if (doc.is_null()) {
            problems.push_back({std::string(name), std::nullopt, {}, "holds null, not a list"});
            return std::nullopt;
        }
        if (!doc.is_array())
            detail::throwWrongType("an array", doc);
        return doc;
    } catch (const platform::JsonReadError& e) {
        // Nesting refused by the reader: reported at the record and key where it went too deep.
        const auto& segments = e.segments();
        // No path means that the text itself could not be read, rather than that it was nested too
        // deeply at some key.
        if (segments.empty()) {
            try {
                detail::parseJsonText(text);  // the loader's own words for broken text
            } catch (const JsonMappingError& broken) {
                problems.push_back({std::string(name), std::nullopt, {}, broken.problem()});
            }
            return std::nullopt;
        }
        std::optional<std::size_t> index;
        std::size_t at = 0;
        // Splits the record index from the key path. For the segments "[12]" and "cost", stoul
        // reads "12]" up to the bracket and gives 12, and the key path starts at segment 1. A lone
        // segment stays in the key path and no index is set.
        if (segments.size() > 1 && segments[0].starts_with("[")) {
            index = std::stoul(segments[0].substr(1));
            at = 1;
        }
        problems.push_back(
            {std::string(name), index, platform::joinJsonPath(segments, at), e.problem()});
        return std::nullopt;
    } catch (const JsonMappingError& e) {
        problems.push_back({std::string(name), std::nullopt, e.path(), e.problem()});
        return std::nullopt;
    }
}

}  // namespace qm
