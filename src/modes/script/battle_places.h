#pragma once
// Place names of the battle screen that a script may click instead of a tree-dump path:
//   "emote I"        item I of the emote selector
//   "icon a|b I J"   status icon J of the card in field slot I of side a (the challenger) or b
//   "hand I"         the card in the player's hand slot I
//   "card NAME"      the first card named NAME in the player's hand
//   "field a|b I"    field slot I of side a or b (0 is the champion's)
//   "ability a|b I"  blood ability I of side a or b
//   "button attack|endTurn|autoplay|settings|surrender"
//   "popup yes|no"   the first or second button of the top popup
//   "sidelog I"      entry I of the side log
//   "selector I"     item I of the open card selector (the revealed cards', else the player's
//                    starting cards')
//   "selector confirm|hide|show"   that button of the open card selector
//   "target I"       the zone of target I of the target selector
// A text that is no place name is returned as it is (a path); a place that names nothing
// gives an empty path, so the click reports it.
#include <string>
#include <string_view>

namespace qm {

namespace engine {
class GameObject;
}

std::string battlePlacePath(std::string_view place);
// The battle on screen waits for the player's move in turn `turn` or a later one: the player's
// turn, the turn's play state and the command queue idle (a tutorial step that holds the battle
// keeps it busy).
bool playerTurnReady(int turn);
// The tree-dump path of an object: the names from its root joined by "/".
std::string treePathOf(const engine::GameObject& object);

}  // namespace qm
