#pragma once
// Drawing layers of the battle screen that the flow names when it moves cards and plays effects.

namespace qm {

struct BattleViewLayer {
    static constexpr int FIELD = 105;
    static constexpr int OVERLAY = 115;
    static constexpr int ABILITY_VFX = 209;
    static constexpr int DRAG_PANEL = 215;
    static constexpr int ABOVE_DRAG_PANEL = 225;
};

}  // namespace qm
