#pragma once
// One entry of the side log: the moved card's picture framed in the mover's colour, and the
// log entry it shows (the game log's own object, which keeps gaining targets while the move
// resolves). The entry's tooltip is switched off: details open through the list's gesture.
#include <functional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/color.h"
#include "engine/object.h"
#include "ui/tooltip_base.h"

namespace qm {

namespace engine {
class Image;
}
class GameLogEntry;
class SideLogEntryRefs;

// The press-and-hold tooltip of an entry: it calls back with its entry view.
class SideLogTooltip : public TooltipBase {
  public:
    SideLogTooltip() = default;
    SideLogTooltip(const SideLogTooltip&) = default;

    engine::Ref<SideLogEntryRefs> entryView;
    std::function<void(SideLogEntryRefs&)> entryShowCallback;
    std::function<void(SideLogEntryRefs&)> entryHideCallback;

    void setup(std::function<void(SideLogEntryRefs&)> onShow,
               std::function<void(SideLogEntryRefs&)> onHide);
    void showTooltip() override;
    void hideTooltip() override;
};

class SideLogEntryRefs : public engine::Component {
  public:
    static constexpr engine::Color playerColor{97.f / 255.f, 142.f / 255.f, 242.f / 255.f, 1.f};
    static constexpr engine::Color opponentColor{231.f / 255.f, 58.f / 255.f, 44.f / 255.f, 1.f};

    SideLogEntryRefs() = default;
    SideLogEntryRefs(const SideLogEntryRefs&) = default;

    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> frame;
    engine::Ref<SideLogTooltip> tooltip;
    const GameLogEntry* entry = nullptr;

    // Nothing for the entry already shown.
    void setup(const GameLogEntry& shown);
    void disableInteraction();
};

// A developer's marker on the side log's button image: each paint() flips between the test colour
// and the colour the image had at the first call.
class SideLogButtonPainter : public engine::Component {
  public:
    SideLogButtonPainter() = default;
    SideLogButtonPainter(const SideLogButtonPainter&) = default;

    engine::Color testColor{1.f, 0.f, 1.f, 1.f};
    engine::Color startColor;
    bool initialized = false;
    bool activated = false;

    void paint();
};

}  // namespace qm
