/*
 * Gives fixed numbers to the sides, battle types, end reasons and slot lists; the battle's slot
 * lookups switch on the slot type to find both owner and list.
 */
#pragma once
#include "core/content/json_enum.h"

namespace qm {

QM_ENUM(Turn, CHALLENGER = 0, CHALLENGED = 1)
QM_ENUM(BattleType, MISSION = 0, RAID = 1, PVP = 2, TRAIN = 3, CAMPAIGN_MISSION = 4, ARENA = 5,
        EVENT = 6, SOLO = 7, VERSUS = 8, TUTORIAL_MISSION = 9)
QM_ENUM(GameOverReason, CHAMPION_DIED = 0, RESIGN = 1, PLAYER_DISCONNECT = 2, PLAYER_AWAY = 3)
// One slot list of one side.
QM_ENUM(SlotType, CHALLENGER_HAND = 0, CHALLENGER_SLOT = 1, CHALLENGED_SLOT = 2,
        CHALLENGED_HAND = 3, CHALLENGER_EQUIPMENT = 4, CHALLENGED_EQUIPMENT = 5,
        CHALLENGER_RELIC = 6, CHALLENGED_RELIC = 7)

}  // namespace qm
