#pragma once
// Our templates of the champion screens, registered with the engine by name and listed in the
// sample asset set: the selector cell "ChampionSelectorCell" (with its delayed tip), the book
// entry "ChampionBookEntry", the views "Select Champion View", "SelectChampionEditDeck Popup",
// "SuggestChampion Popup", "Champion Zoom Popup" and "RealmsInfo Popup", and the collection's
// champion tab "CollectionChampionBook" (the book, two zoom pages with the elixir panel and two
// sort buttons). Parts have stable names ("Panel/Name", "Book/Next", "ZoomNormal/Elixir").
#include <string>
#include <vector>

#include "engine/math.h"

namespace qm {

namespace engine {
class GameObject;
}  // namespace engine
class ChampionAbilitiesUI;
class ChampionBookUI;
class ChampionGrid;
class ChampionPanelUI;

inline constexpr const char* kChampionSelectorCellTemplate = "ChampionSelectorCell";
inline constexpr const char* kChampionBookEntryTemplate = "ChampionBookEntry";
inline constexpr const char* kCollectionChampionBookTemplate = "CollectionChampionBook";

// A grid cell: frame, portrait, name, the invisible button over it; `withTip` adds the tip panel
// a selector grid fills.
void buildChampionCell(engine::GameObject& g, bool withTip);
// A vertical scroll view named "Grid" holding the grid of `columns` columns of `cellTemplate`.
ChampionGrid* buildChampionGrid(engine::GameObject* parent, engine::Vector2 size, engine::Vector2 at,
                                int columns, const std::string& cellTemplate);
// The detail panel under `parent`: portrait, name, description, realms, three ability slots,
// strength and health, the not-owned mark and the buy button.
ChampionPanelUI* buildChampionPanel(engine::GameObject* parent, const std::string& name,
                                    engine::Vector2 size, engine::Vector2 at);

// Three ability slots in a column of `size` at `at` under `parent`.
ChampionAbilitiesUI* buildChampionAbilities(engine::GameObject* parent, engine::Vector2 size,
                                            engine::Vector2 at);

void registerChampionTemplates();
std::vector<std::string> championTemplateNames();

}  // namespace qm
