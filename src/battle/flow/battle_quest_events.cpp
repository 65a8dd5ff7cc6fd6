/*
 * Collects card ids per user during a battle and turns them into the report body. Both event
 * methods go through one recording helper, which picks the list by member pointer, and the report
 * empties the lists it has read.
 */
#include "battle/flow/battle_quest_events.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "battle/rules/state/card_instance.h"
#include "core/services/logger.h"
#include "core/user/user.h"

namespace qm {

namespace {

constexpr const char* LOG_PREFIX = "BattleQuestEvents";

void record(BattleQuestEvents& events, const BasicUser* player, const CardInstance* card,
            std::vector<std::string> BattleQuestUser::*list) {
    // Quest bookkeeping never disturbs the battle.
    try {
        // Checked before getUser, because getUser would create an entry even for a user that must
        // not be recorded.
        if (!player || player->id < 0 || !card || !card->card)
            return;
        (events.getUser(player->id).*list).push_back(card->card->idString);
    } catch (const std::exception& e) {
        Logger::warn(LOG_PREFIX, "Could not record the quest event: {0}", e.what());
    }
}

// The ids, each followed by a comma, as one JSON string (the ids escaped).
std::string joinedIds(const std::vector<std::string>& ids) {
    // The ids "a1" and "a2" become a1,a2, and an empty list becomes an empty string.
    std::string text;
    for (const auto& id : ids)
        text += id + ",";
    // The replace handler substitutes invalid UTF-8 in an id, where the default handler would
    // throw; this call is not inside a try block.
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

BattleQuestUser& BattleQuestEvents::getUser(std::int64_t userId) {
    auto [it, created] = users.try_emplace(userId);
    // The id is written only on creation, so later calls return the same entry with its lists
    // intact.
    if (created)
        it->second.userId = userId;
    return it->second;
}

void BattleQuestEvents::summonAlly(const BasicUser* player, const CardInstance* card, BattleType) {
    record(*this, player, card, &BattleQuestUser::allies);
}

void BattleQuestEvents::playSpell(const BasicUser* player, const CardInstance* card, BattleType) {
    record(*this, player, card, &BattleQuestUser::spells);
}

std::string BattleQuestEvents::generateBodyWithForCardEvent(std::int64_t userId) {
    if (userId < 0)
        return "{}";
    BattleQuestUser& user = getUser(userId);
    // The server reads this exact layout: one blank after the first member, trailing commas.
    std::string body =
        "{\"allies\":" + joinedIds(user.allies) + ", \"spells\":" + joinedIds(user.spells) + "}";
    // Cleared only after the body is built, so each event is reported once. The user's entry stays
    // in the map.
    user.allies.clear();
    user.spells.clear();
    return body;
}

}  // namespace qm
