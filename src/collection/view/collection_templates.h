#pragma once
// Our templates of the collection screen, registered with the engine by name and listed in the
// sample asset set: "Collections View" (1920 x 1080) and "Collections View Mobile", the deck row
// "CollectionDeckRow", the deck editor's card row "CollectionDeckCardRow", the craft glows
// "CardCraftGlow" and "CardCraftGlowSmall" and the new mark "CardNewMark"; the screen's bars are
// the deck list, the deck editor and the mass break bar ("Bars/Craft"). Every part has a stable
// name ("Bars/DeckList/Create", "Books/Cards/CardBook/Next", "Books/BookMarks/Chaos"); the layout
// numbers live beside the builder. The tree dump gains "material=NAME" for a graphic with a
// material of its own.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
class ScrollRect;
class Text;
class Toggle;
}  // namespace engine
class CardsBookUI;
class EditCraftUI;
class EditDeckUI;
class SortDecksButton;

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

// The parts every collection template is built of: a centred label in the ink colour that takes
// no pointer, and a coloured button with its caption.
namespace template_parts {
// The translation of a text key, as every caption of these templates is.
std::string text(std::string_view key);
inline constexpr engine::Color kScreen{0.09f, 0.08f, 0.11f, 1.f};
inline constexpr engine::Color kPanel{0.17f, 0.15f, 0.2f, 0.96f};
inline constexpr engine::Color kRow{0.24f, 0.22f, 0.3f, 1.f};
inline constexpr engine::Color kButton{0.24f, 0.43f, 0.78f, 1.f};
inline constexpr engine::Color kDanger{0.75f, 0.24f, 0.2f, 1.f};
inline constexpr engine::Color kGold{0.98f, 0.8f, 0.3f, 0.85f};
inline constexpr engine::Color kInk{0.95f, 0.93f, 0.88f, 1.f};
engine::Text* label(const std::string& name, engine::GameObject* parent, const std::string& value,
                    int size, engine::Vector2 at, engine::Vector2 box);
engine::Button* button(const std::string& name, engine::GameObject* parent,
                       const std::string& caption, engine::Color colour, engine::Vector2 at,
                       engine::Vector2 box);
// A vertical scroll view (named parts "Viewport/Content") whose content hangs from its top edge,
// its backdrops in one colour.
engine::ScrollRect* verticalScroll(const std::string& name, engine::GameObject* parent,
                                   engine::Color backdrop);
// The mass break bar under the side bars' container (craft/edit_craft_templates.cpp).
EditCraftUI* massBreakBar(engine::GameObject& bars, float width);
// The deck sort button: one caption per sort state, the state's shown.
SortDecksButton* sortButton(engine::GameObject* parent, engine::Vector2 at);
// The deck editor's title, cosmetic bars and, over the whole bar, the drop zone
// (deck_editor/deck_editor_templates.cpp).
void deckEditorParts(EditDeckUI& editor, engine::GameObject& root, float width);
// The filter button, mana row and search field under the card book (filters/filter_templates.cpp).
void bookFilterBar(engine::GameObject& parent, CardsBookUI& book, engine::Vector2 at, float width);
// A vertical toggle with its caption, as the filters use them.
engine::Toggle* captionToggle(const std::string& name, engine::GameObject* parent,
                              const std::string& caption, engine::Vector2 at, engine::Vector2 box);
}  // namespace template_parts

// The deck choice before a battle ("Select Deck View", its item "SelectDeckItem") and the craft
// zoom ("CardCraftZoom Popup"), each built beside its screen; registerCollectionTemplates
// registers them too.
void registerSelectDeckTemplates();
void registerCardCraftZoomTemplates();
// The deck editor's popups and parts ("CollectionDeckInfo", "CollectionDeckCardZoom",
// "ChampionDeck Popup", "ChampionDeckCard") and the filter popup ("Filter Popup").
void registerDeckEditorTemplates();
void registerFilterTemplates();

void registerCollectionTemplates();
std::vector<std::string> collectionTemplateNames();

}  // namespace qm
