#pragma once
// What the card-move actions hand to the battle screen: a screen object standing for a card (its
// own view or a card back) and a place on the screen to show one at.
#include <string>

#include "battle/flow/view/battle_view_layer.h"

namespace qm {

// A card's view or a card back; `cardId` is the card it shows or stands for (empty for a card
// back that stands for no known card).
struct CardObject {
    enum class Kind { None, CardView, CardBack };
    // The screen layers the card moves put objects on.
    static constexpr int FIELD = BattleViewLayer::FIELD;
    static constexpr int OVERLAY = BattleViewLayer::OVERLAY;
    static constexpr int ABILITY_VFX = BattleViewLayer::ABILITY_VFX;
    static constexpr int DRAG_PANEL = BattleViewLayer::DRAG_PANEL;
    static constexpr int ABOVE_DRAG_PANEL = BattleViewLayer::ABOVE_DRAG_PANEL;

    Kind kind = Kind::None;
    std::string cardId;

    static CardObject view(std::string id) { return {Kind::CardView, std::move(id)}; }
    static CardObject back(std::string id) { return {Kind::CardBack, std::move(id)}; }
    explicit operator bool() const { return kind != Kind::None; }
    bool isView() const { return kind == Kind::CardView; }
    bool isBack() const { return kind == Kind::CardBack; }
    // "view(id)", "cardBack(id)" or "none".
    std::string describe() const;
};

// A place a card is shown coming from or going to.
struct CardOrigin {
    enum class Kind { None, CardView, DropZone, LocationReference, CardPile, ChampionSlot };
    // The effect locations the card moves name.
    static constexpr int LAST_CAST_POSITION = 15;
    static constexpr int LAST_KILLED = 17;

    Kind kind = Kind::None;
    std::string id;           // the card (CardView) or the slot (DropZone)
    int location = 0;         // LocationReference
    bool playerSide = false;  // CardPile, ChampionSlot

    explicit operator bool() const { return kind != Kind::None; }
    // "view(id)", "dropZone(id)", "location(15)", "pile(player|opponent)",
    // "championSlot(player|opponent)" or "none".
    std::string describe() const;
};

}  // namespace qm
