#pragma once
// The battle screen's template, "Battlefield View", built in code on a 1920 x 1080 canvas: the
// background, both sides' rows of field slots and hand slots (drop zones), the HUD of each side
// (mana, blood, pile, name, blood-ability widgets), the buttons, the drag panel and the
// containers the selectors and overlays use. Instantiating it gives a root with a BattleScreen
// whose references are all set; the screen is created (BattleScreen::create) once the battle
// state is in the session.
namespace qm::engine {
class GameObject;
}

namespace qm {

// The field rows and the control column, centre-based on the board: seven slots, each a small
// battle card, at their pitch; the control column's buttons right of the rows.
struct BattleFieldLayout {
    static constexpr int kSlots = 7;
    static constexpr float kSlotWidth = 200.f;
    static constexpr float kSlotPitch = 204.f;
    static constexpr float kSlotsSpan = (kSlots - 1) * kSlotPitch + kSlotWidth;
    // The row's ground shows this much beyond its first and last slots.
    static constexpr float kRowMargin = 8.f;
    static constexpr float kControlX = 870.f;
    static constexpr float kControlWidth = 180.f;
};

// Lays a field row's slots out from its middle at their pitch. A row narrower than its slots
// (screens below 16:9 narrow it) scales them down together, so that its ground covers them
// and the cards they hold shrink with them.
void fitFieldSlots(engine::GameObject& row);

// Registers "Battlefield View" (again, replacing an earlier builder).
void registerBattleScreenTemplate();

}  // namespace qm
