#pragma once
// The board's own parts of the battle screen's template, each built in one place with stable
// object names: a side's hand (a row of hand cells with its slot template, zoom parents and
// reference point: a zoomed card draws above the hand's cells, a shrinking one just below the
// layers from 223 up), a side's draw pile (card back template, deck holder, void and its effects,
// tooltip), the attack manager with its path references, the attack button's widget, and the
// discard widget the effects manager pools (also registered as the template "BattleCardDiscard").
#include <string_view>

#include "engine/math.h"

namespace qm {

namespace engine {
class Button;
class GameObject;
}  // namespace engine
class BattleAttackButton;
class BattleAttackManager;
class BattleCardDiscard;
class CardPile;
class OpponentHand;
class PlayerHand;

struct BattleBoardTemplate {
    static constexpr std::string_view DISCARD_TEMPLATE = "BattleCardDiscard";
    // A hand cell's full width, and the card zone inside it (cards overlap their neighbours).
    static constexpr float HAND_CELL_WIDTH = 150.f;
    static constexpr engine::Vector2 HAND_CARD_SIZE{200.f, 280.f};
    static constexpr engine::Vector2 CARD_BACK_SIZE{70.f, 96.f};
    // The attack clips are laid out for this distance between the two path references.
    static constexpr float ATTACK_PATH_LENGTH = 400.f;

    static PlayerHand* buildPlayerHand(engine::GameObject& parent, engine::Vector2 position,
                                       engine::Vector2 size);
    static OpponentHand* buildOpponentHand(engine::GameObject& parent, engine::Vector2 position,
                                           engine::Vector2 size);
    // On the pile's object (the HUD's "Pile").
    static CardPile* buildCardPile(engine::GameObject& pile, bool isPlayer);
    static BattleAttackManager* buildAttackManager(engine::GameObject& root);
    static BattleAttackButton* buildAttackButton(engine::GameObject& controls,
                                                 engine::Button& attack, engine::Button& endTurn);
    // On the widget's own object.
    static BattleCardDiscard* buildCardDiscard(engine::GameObject& widget);
    static void registerTemplates();
    // A canvas of its own on `order` for the object and what it holds without a canvas of its
    // own, hit by the pointer as before.
    static void sortOn(engine::GameObject& object, int order);
};

}  // namespace qm
