#include "core/content/content_list_registry.h"

#include <algorithm>
#include <map>

#include "core/content/ally.h"
#include "core/content/battle_config.h"
#include "core/content/champion.h"
#include "core/content/equipment.h"
#include "core/content/lore.h"
#include "core/content/relic.h"
#include "core/content/spell.h"

namespace qm {
namespace {

std::map<std::string, ContentListType, std::less<>>& types() {
    static std::map<std::string, ContentListType, std::less<>> t;
    return t;
}

}  // namespace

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
}

std::string ContentListProblem::toString() const {
    std::string out = "list " + list;
    if (index) out += ", index " + std::to_string(*index);
    if (!key.empty()) out += ", key " + key;
    return out + ": " + problem;
}

void ContentListRegistry::add(ContentListType type) {
    auto name = type.name;
    types().insert_or_assign(std::move(name), std::move(type));
}

const ContentListType* ContentListRegistry::find(std::string_view name) {
    const auto it = types().find(name);
    return it == types().end() ? nullptr : &it->second;
}

std::vector<const ContentListType*> ContentListRegistry::all() {
    std::vector<const ContentListType*> out;
    for (const auto& [name, type] : types()) out.push_back(&type);
    return out;
}

std::optional<Json> ContentListRegistry::parseForCheck(std::string_view name, std::string_view text,
                                                      std::vector<ContentListProblem>& problems) {
    try {
        Json doc = detail::parseJsonText(text);
        if (doc.is_null()) return Json::array();
        if (!doc.is_array()) detail::throwWrongType("an array", doc);
        return doc;
    } catch (const JsonMappingError& e) {
        problems.push_back({std::string(name), std::nullopt, e.path(), e.problem()});
        return std::nullopt;
    }
}

}  // namespace qm
