#include "battle/rules/state/game_body_check.h"

#include <string_view>
#include <unordered_set>

#include "battle/rules/state/game_instance_data.h"

namespace qm {

std::optional<GameBodyConflict> findGameBodyConflict(const GameInstanceData& data) {
    if (!data.challenger || !data.challenged)
        return std::nullopt;  // building names the missing side
    const auto& a = data.challenger->user;
    const auto& b = data.challenged->user;
    if (a && b && a->id == b->id)
        return GameBodyConflict{"challenged.user.id", "User id " + std::to_string(a->id) +
                                                          " plays both sides of game " + data.id};
    std::size_t ids = 0;
    for (const GameUserData* side : {data.challenger.get(), data.challenged.get()})
        ids += side->pileCards.size() +
               (side->champion ? 1 + side->champion->equipments.size() + side->champion->relics.size()
                               : 0);
    // Views into `data`, which outlives the walk; the paths are written only for the conflict.
    std::unordered_set<std::string_view> seen;
    seen.reserve(ids);
    const auto conflict = [&](const std::string& instanceId, const std::string& path) {
        return GameBodyConflict{
            path, "Card instance id " + instanceId + " is used twice in game " + data.id};
    };
    const auto twice = [&](const std::string& instanceId) {
        return !instanceId.empty() && !seen.insert(instanceId).second;
    };
    const auto indexed = [](const std::string& path, std::size_t i) {
        return path + "[" + std::to_string(i) + "].instanceId";
    };
    for (const auto& [side, name] : {std::pair{data.challenger.get(), "challenger"},
                                     std::pair{data.challenged.get(), "challenged"}}) {
        const std::string at = name;
        for (std::size_t i = 0; i < side->pileCards.size(); ++i)
            if (twice(side->pileCards[i].instanceId))
                return conflict(side->pileCards[i].instanceId, indexed(at + ".pileCards", i));
        if (const auto& hero = side->champion) {
            if (twice(hero->instanceId))
                return conflict(hero->instanceId, at + ".champion.instanceId");
            for (std::size_t i = 0; i < hero->equipments.size(); ++i)
                if (twice(hero->equipments[i].instanceId))
                    return conflict(hero->equipments[i].instanceId,
                                    indexed(at + ".champion.equipments", i));
            for (std::size_t i = 0; i < hero->relics.size(); ++i)
                if (twice(hero->relics[i].instanceId))
                    return conflict(hero->relics[i].instanceId, indexed(at + ".champion.relics", i));
        }
    }
    return std::nullopt;
}

}  // namespace qm
