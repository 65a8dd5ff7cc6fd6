/*
 * Turns a tagged card object or screen place into a short text, choosing by its kind the field
 * that has a meaning for it.
 */
#include "battle/flow/card_object.h"

namespace qm {

std::string CardObject::describe() const {
    switch (kind) {
        case Kind::CardView:
            return "view(" + cardId + ")";
        case Kind::CardBack:
            return "cardBack(" + cardId + ")";
        // With no default label, a compiler that checks switches can point out a kind added later;
        // None falls through to the shared return.
        case Kind::None:
            break;
    }
    return "none";
}

std::string CardOrigin::describe() const {
    const auto side = [this] { return std::string(playerSide ? "player" : "opponent"); };
    switch (kind) {
        case Kind::CardView:
            return "view(" + id + ")";
        case Kind::DropZone:
            return "dropZone(" + id + ")";
        case Kind::LocationReference:
            return "location(" + std::to_string(location) + ")";
        case Kind::CardPile:
            return "pile(" + side() + ")";
        case Kind::ChampionSlot:
            return "championSlot(" + side() + ")";
        case Kind::None:
            break;
    }
    return "none";
}

}  // namespace qm
