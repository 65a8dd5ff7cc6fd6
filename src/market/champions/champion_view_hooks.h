#pragma once
// What the collection screen asks of the champions: whether the champion book shows one champion
// zoomed, the champion choice of a new deck (the SELECT_CHAMPION_FOR_DECK popup) and the decks'
// champion art with the deck's skin. The market's install puts them in; uninstall puts back what
// was there before. Main thread only.
namespace qm {

void installChampionViewHooks();
void uninstallChampionViewHooks();

}  // namespace qm
