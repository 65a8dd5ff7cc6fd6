#pragma once
// Our card view templates: the "CardFactory" object with its configuration, the book, battle and
// champion views of each size, the stats box and rarity parts, the rarity and highlight effects
// and the status icons, registered with the engine by name. The art they name comes from the
// asset catalogue (see cardViewArtNames); layout numbers live beside the builders.
#include <string>
#include <vector>

namespace qm {

class CardFactory;

// Registers every template (again, replacing earlier builders of the same names).
void registerCardViewTemplates();

// Every sprite name the factory's art names, for the asset set and its checks.
std::vector<std::string> cardViewArtNames();

// Fills the factory's art from the asset catalogue as the sprites arrive; a sprite that fails
// to load stays none.
void loadCardFactoryArt(CardFactory& factory);

}  // namespace qm
