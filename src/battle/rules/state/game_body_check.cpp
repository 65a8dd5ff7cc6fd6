#include "battle/rules/state/game_body_check.h"

#include <algorithm>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/state/game_instance_data.h"

namespace qm {
namespace {

// Each card instance id of both sides in the body's order, with the key path that holds it (made
// only when asked for); stops at the first `visit` that returns true.
template <class Visit>
void forEachInstanceId(const GameInstanceData& data, Visit&& visit) {
    const auto indexed = [](const char* side, const char* list, std::size_t i) {
        return std::string(side) + list + "[" + std::to_string(i) + "].instanceId";
    };
    for (const auto& entry : {std::pair{data.challenger.get(), "challenger"},
                              std::pair{data.challenged.get(), "challenged"}}) {
        // Plain names, not a structured binding: the fuzzing build's clang cannot capture one.
        const auto* side = entry.first;
        const char* name = entry.second;
        for (std::size_t i = 0; i < side->pileCards.size(); ++i)
            if (visit(side->pileCards[i].instanceId, [&] { return indexed(name, ".pileCards", i); }))
                return;
        const auto& hero = side->champion;
        if (!hero)
            continue;
        if (visit(hero->instanceId, [&] { return std::string(name) + ".champion.instanceId"; }))
            return;
        for (std::size_t i = 0; i < hero->equipments.size(); ++i)
            if (visit(hero->equipments[i].instanceId,
                      [&] { return indexed(name, ".champion.equipments", i); }))
                return;
        for (std::size_t i = 0; i < hero->relics.size(); ++i)
            if (visit(hero->relics[i].instanceId,
                      [&] { return indexed(name, ".champion.relics", i); }))
                return;
    }
}

}  // namespace

std::optional<GameBodyConflict> findGameBodyConflict(const GameInstanceData& data) {
    if (!data.challenger || !data.challenged)
        return std::nullopt;  // building names the missing side
    const auto& a = data.challenger->user;
    const auto& b = data.challenged->user;
    if (a && b && a->id == b->id)
        return GameBodyConflict{"challenged.user.id", "User id " + std::to_string(a->id) +
                                                          " plays both sides of game " + data.id};
    // Views into `data`, which outlives them. Sorted, they show at once whether any id is held
    // twice; only then does the walk in order find the first second holder.
    std::vector<std::string_view> ids;
    ids.reserve(2 * (data.challenger->pileCards.size() + 8));
    forEachInstanceId(data, [&ids](const std::string& id, const auto&) {
        if (!id.empty())
            ids.push_back(id);
        return false;
    });
    std::sort(ids.begin(), ids.end());
    if (std::adjacent_find(ids.begin(), ids.end()) == ids.end())
        return std::nullopt;
    std::set<std::string_view> seen;
    std::optional<GameBodyConflict> conflict;
    forEachInstanceId(data, [&](const std::string& id, const auto& path) {
        if (id.empty() || seen.insert(id).second)
            return false;
        conflict = GameBodyConflict{path(),
                                    "Card instance id " + id + " is used twice in game " + data.id};
        return true;
    });
    return conflict;
}

}  // namespace qm
