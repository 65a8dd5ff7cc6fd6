#pragma once
// Tree-dump fields of a battle card view: its status icons as "icons=rally|upkeep:3" (sprite
// name, then ":" and the number under it when there is one) and its lasting effects as
// "effects=Flying|Evade", on the card view's line. Registered once with the battle screen's
// templates.
namespace qm {

void registerCardStatusDumpFields();

}  // namespace qm
