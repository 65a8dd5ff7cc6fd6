#pragma once
// Sorting orders of everything drawn on the battle screen, one table for the screen and the flow:
// a larger value draws above a smaller one. A card view on a layer puts its image canvas two
// below the layer's value; effects add offsets of their own.

namespace qm {

struct BattleViewLayer {
    // A card view outside the battle's layers (book, zoom, side log).
    static constexpr int NONE = 0;
    static constexpr int BACKGROUND_ART = 98;
    static constexpr int BACKGROUND_VFX = 99;
    static constexpr int BACKGROUND = 100;
    static constexpr int FIELD_CARDS_VFX_BELOW = 102;
    static constexpr int FIELD_CARDS_ART = 103;
    static constexpr int FIELD_CARDS_VFX_MIDDLE = 104;
    static constexpr int FIELD = 105;
    static constexpr int FIELD_ICONS_VFX_BELOW = 106;
    static constexpr int FIELD_ICONS = 107;
    static constexpr int FIELD_CARDS_VFX_ABOVE = 108;
    static constexpr int OVERLAY_ART = 113;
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
    static constexpr int CARD_PILE_VFX_BELOW = 204;
    static constexpr int CARD_PILE = 205;
    static constexpr int CARD_PILE_VFX_ABOVE = 206;
    static constexpr int ABILITY_VFX = 209;
    static constexpr int DAMAGE_HITS = 210;
    static constexpr int OPPONENT_MULLIGANS = 211;
    static constexpr int DRAG_CARDS_VFX_BELOW = 212;
    static constexpr int DRAG_CARDS_ART = 213;
    static constexpr int DRAG_CARDS_VFX_MIDDLE = 214;
    static constexpr int DRAG_PANEL = 215;
    static constexpr int DRAG_PANEL_ICONS_VFX_BELOW = 216;
    static constexpr int DRAG_PANEL_ICONS = 217;
    static constexpr int DRAG_CARDS_VFX_ABOVE = 218;
    static constexpr int HAND_ZOOM_OUT = 221;
    static constexpr int ABOVE_DRAG_PANEL_ART = 223;
    static constexpr int ABOVE_DRAG_PANEL = 225;
    static constexpr int CHAT = 226;
    static constexpr int PLAYER_MULLIGANS_FADE = 227;
    static constexpr int PLAYER_MULLIGANS = 230;
    static constexpr int PLAYER_MULLIGANS_VFX = 235;
    static constexpr int SIDELOG_DETAILS = 240;
    static constexpr int SIDELOG_DETAILS_TARGETS = 245;
    static constexpr int BATTLE_POPUPS = 250;
    static constexpr int TURN_BEGIN_ANIMATION_PARTICLES = 260;
    static constexpr int TURN_BEGIN_ANIMATION_TEXT = 261;
    static constexpr int TUTORIAL = 290;
    static constexpr int ABOVE_TUTORIAL = 295;
};

}  // namespace qm
