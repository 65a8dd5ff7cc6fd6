#pragma once
// Builds the battle screen's effect parts into its template: the effects layer (the effects
// manager at the battlefield centre, its damage numbers and the LAST_CAST_POSITION and
// LAST_KILLED anchors) and the card animations, and registers the code's effect templates.
namespace qm {

namespace engine {
class GameObject;
}
class BattleViewReferences;

void buildBattleEffects(engine::GameObject& root, BattleViewReferences& refs);

}  // namespace qm
