#include "battle/rules/state/game_body_check.h"

#include <set>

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
    std::set<std::string, std::less<>> seen;
    std::optional<GameBodyConflict> conflict;
    const auto note = [&](const std::string& instanceId, const std::string& path) {
        if (!conflict && !instanceId.empty() && !seen.insert(instanceId).second)
            conflict = GameBodyConflict{
                path, "Card instance id " + instanceId + " is used twice in game " + data.id};
    };
    const auto indexed = [](const std::string& path, std::size_t i) {
        return path + "[" + std::to_string(i) + "].instanceId";
    };
    for (const auto& [side, name] : {std::pair{data.challenger.get(), "challenger"},
                                     std::pair{data.challenged.get(), "challenged"}}) {
        const std::string at = name;
        for (std::size_t i = 0; i < side->pileCards.size(); ++i)
            note(side->pileCards[i].instanceId, indexed(at + ".pileCards", i));
        if (const auto& hero = side->champion) {
            note(hero->instanceId, at + ".champion.instanceId");
            for (std::size_t i = 0; i < hero->equipments.size(); ++i)
                note(hero->equipments[i].instanceId, indexed(at + ".champion.equipments", i));
            for (std::size_t i = 0; i < hero->relics.size(); ++i)
                note(hero->relics[i].instanceId, indexed(at + ".champion.relics", i));
        }
    }
    return conflict;
}

}  // namespace qm
