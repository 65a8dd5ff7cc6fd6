#pragma once
// The champion skin a side plays with in a battle: the cosmetic its skin id names in the item
// catalogue; none for no battle, no id or an id the catalogue does not hold as a cosmetic.
#include <memory>

namespace qm {

class Cosmetic;
class GameInstance;

std::shared_ptr<Cosmetic> championSkin(const GameInstance* gameInstance, bool isPlayer);

}  // namespace qm
