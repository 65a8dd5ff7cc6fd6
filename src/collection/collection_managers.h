#pragma once
// Puts the collection model in charge: CardsManager and DecksManager take the collection and the
// decks of every status (in place of core's recording manager) and answer the card records'
// collection lookups, the card views' full art goes through CardsManager's sprite names, and the
// battle's tutorial deck comes from DecksManager. The start sequence calls install once, then
// reset among the managers it initialises (it re-reads the selected decks of the user now
// signed in). uninstall puts the defaults back. Main thread only.

namespace qm {

struct CollectionManagers {
    static void install();
    static void reset();
    static void uninstall();
};

}  // namespace qm
