#pragma once
// Our templates of the collection screen, registered with the engine by name and listed in the
// sample asset set: "Collections View" (1920 x 1080) and "Collections View Mobile", the deck row
// "CollectionDeckRow", the deck editor's card row "CollectionDeckCardRow", the craft glows
// "CardCraftGlow" and "CardCraftGlowSmall" and the new mark "CardNewMark". Every part has a stable
// name ("Bars/DeckList/Create", "Books/Cards/CardBook/Next", "Books/BookMarks/Chaos"); the layout
// numbers live beside the builder. The tree dump gains "material=NAME" for a graphic with a
// material of its own.
#include <string>
#include <vector>

namespace qm {

// The layout of one version of the screen.
struct CollectionLayout {
    float barWidth;
    float cellWidth, cellHeight;
    float bookCells;  // the book area's width in cells
    float tabHeight;
};
inline constexpr CollectionLayout kCollectionDesktop{.barWidth = 420.f,
                                                     .cellWidth = 230.f,
                                                     .cellHeight = 320.f,
                                                     .bookCells = 5.5f,
                                                     .tabHeight = 62.f};
inline constexpr CollectionLayout kCollectionMobile{.barWidth = 360.f,
                                                    .cellWidth = 300.f,
                                                    .cellHeight = 420.f,
                                                    .bookCells = 4.5f,
                                                    .tabHeight = 80.f};

void registerCollectionTemplates();
std::vector<std::string> collectionTemplateNames();

}  // namespace qm
