#pragma once
// The side log: a vertical strip listing every move of both players, newest first, each as the
// moved card's picture framed in the mover's colour. The game log hands each new entry over
// (onEntryAdded); the list scrolls to the top unless the player has scrolled down among more
// than 5 entries. While a finger rests on the list the gesture calls showEntryTooltipAtPositin
// with its position (at the start and on every move) and hideDetails when it lifts; the details
// panel shows one entry at a time and switches once per entry the finger moves to. Entries are
// never removed. Main thread only.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class CanvasGroup;
class GameObject;
class ScrollRect;
class Slider;
}  // namespace engine
class GameLogEntry;
class SideLogDetailsController;
class SideLogEntryRefs;

class SideLogController : public engine::Component {
  public:
    static constexpr const char* ENTRY_TEMPLATE = "SideLogEntry";
    // Up to this many entries the list always shows the newest.
    static constexpr std::size_t ALWAYS_SCROLL_ENTRIES = 5;

    SideLogController() = default;
    SideLogController(const SideLogController&) = default;

    engine::Ref<SideLogDetailsController> details;
    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::GameObject> scrollRectTransform;
    engine::Ref<engine::CanvasGroup> scrollRectCanvasGroup;
    engine::Ref<engine::GameObject> scrollContent;
    std::string entryTemplate = ENTRY_TEMPLATE;
    std::vector<engine::Ref<SideLogEntryRefs>> allEntries;
    engine::Ref<SideLogEntryRefs> activeEntry;

    // The argument has no effect.
    void init(bool visible);
    void onEntryAdded(const GameLogEntry& entry);
    SideLogEntryRefs* createEntryView(const GameLogEntry& entry);
    // Gesture entry points.
    void showEntryTooltipAtPositin(engine::Vector2 position);
    void hideDetails();
    SideLogEntryRefs* findEntryAtPosition(engine::Vector2 position) const;
    void showEntryTooltip(SideLogEntryRefs& entry);
    void hideEntryTooltip(SideLogEntryRefs& entry);
    void showDetails();
    void onScrollRectValueChanged(engine::Vector2 value);
};

}  // namespace qm
