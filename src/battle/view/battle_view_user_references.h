#pragma once
// One side's widgets on the battle screen: its field row and drop zones (the champion's first),
// the hand slots' drop zones, the champion's view, mana, blood, pile, name and blood-ability
// widgets. The screen has two, the signed-in player's (bottom) and the opponent's. They are
// initialised by BattleViewReferences, not by the screen.
#include <vector>

#include "battle/flow/moves/battle_view_component.h"
#include "engine/component.h"
#include "engine/object.h"

namespace qm {

namespace engine {
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine
class BattleBloodAbility;
class BattleDropZone;
class CardPile;
class HandView;
class OpponentHand;
class PlayerHand;
class BattleManaUI;
class CardBattleRefs;
class GameUser;

enum class BattleViewUserReferencesUserType { PLAYER = 0, OPPONENT = 1 };

class BattleViewUserReferences : public engine::Component, public BattleViewComponent {
  public:
    BattleViewUserReferences() = default;
    BattleViewUserReferences(const BattleViewUserReferences&) = default;

    BattleViewUserReferencesUserType userType = BattleViewUserReferencesUserType::PLAYER;
    engine::Ref<engine::GameObject> slotsRow;
    engine::Ref<CardBattleRefs> champion;
    engine::Ref<engine::CanvasGroup> abilitiesCanvasGroup;
    engine::Ref<engine::Text> bloodSupply;
    engine::Ref<BattleManaUI> manaSupply;
    engine::Ref<engine::GameObject> pile;
    engine::Ref<engine::Text> pileSize;
    engine::Ref<engine::Text> nameText;
    std::vector<engine::Ref<BattleBloodAbility>> abilities;
    std::vector<engine::Ref<BattleDropZone>> slots;
    // The hand's slots, as the hand made them at init (index by index with the side's hand
    // card slots); the hand owns them.
    std::vector<engine::Ref<BattleDropZone>> handSlots;
    // One of the two hands, by side.
    engine::Ref<PlayerHand> playerHand;
    engine::Ref<OpponentHand> opponentHand;
    engine::Ref<CardPile> cardPile;
    bool bloodAbilitiesHidden = false;
    GameUser* gameUser = nullptr;

    // Also makes the hand's slots and sets up the pile.
    void init(GameInstance* instance, GameUser* side);
    HandView* hand() const;
    void hideBloodAbilities();
    void showBloodAbilities();
    void refreshBloodAbilities();
};

}  // namespace qm
