#pragma once
// Drawing layers of the battle screen that the flow names when it moves cards and plays effects.

namespace qm {

struct BattleViewLayer {
    // A card view outside the battle's layers (book, zoom, side log).
    static constexpr int NONE = 0;
    static constexpr int FIELD = 105;
    static constexpr int OVERLAY = 115;
    // The player's hand, one layer per position so that later cards draw over earlier ones.
    static constexpr int PLAYER_HAND_1 = 120;
    static constexpr int PLAYER_HAND_2 = 130;
    static constexpr int PLAYER_HAND_3 = 140;
    static constexpr int PLAYER_HAND_4 = 150;
    static constexpr int PLAYER_HAND_5 = 160;
    static constexpr int PLAYER_HAND_6 = 170;
    static constexpr int PLAYER_HAND_7 = 180;
    static constexpr int PLAYER_HAND_8 = 190;
    static constexpr int ABILITY_VFX = 209;
    static constexpr int DRAG_PANEL = 215;
    static constexpr int ABOVE_DRAG_PANEL = 225;
};

}  // namespace qm
