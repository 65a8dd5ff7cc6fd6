#pragma once
// The champion displays the mana and blood actions update: which side is the local player's, the
// flash at a side's mana or blood display, and the refresh of those displays.
#include "battle/flow/view/battle_effects_view.h"

namespace qm {

class BattleFlowContext;
class BattleView;
class CardInstanceChampion;
class GameInstance;
class GameUser;

// Whether the champion is the local player's, compared by champion id.
bool isLocalChampion(const GameInstance* instance, const CardInstanceChampion& champion);
// Whether the side is the local player's.
bool isLocalSide(const GameInstance* instance, const GameUser* side);

// Plays the effect at the side's display, its pause queued at the end of the action list.
void flashAtWidget(BattleFlowContext* controller, const char* effectPath, BattleWidget widget,
                   bool isPlayer);

// The champion's mana (with the income when it is 0 or more; -1 keeps the shown income) and blood,
// refreshing the local player's moves.
void updateManaDisplay(BattleView* view, const CardInstanceChampion& champion, bool isPlayer,
                       int income);
void updateBloodDisplay(BattleView* view, const CardInstanceChampion& champion, bool isPlayer);

}  // namespace qm
