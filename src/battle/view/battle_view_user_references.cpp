/*
 * Binds one side's widgets to its game user and keeps the row of blood abilities up to date. The
 * init call stores the side and fills the hand slots, and refreshBloodAbilities later reads that
 * side's champion, so without a side it returns at once. Hiding and showing share a flag that the
 * refresh does not look at.
 */
#include "battle/view/battle_view_user_references.h"

#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_hud_widgets.h"
#include "battle/view/board/card_pile.h"
#include "battle/view/board/player_hand.h"
#include "engine/game_object.h"
#include "engine/ui/canvas_group.h"

namespace qm {

void BattleViewUserReferences::init(GameInstance* instance, GameUser* side) {
    BattleViewComponent::init(battleView, instance);
    gameUser = side;
    if (HandView* h = hand(); h && side) {
        // The hand makes its zones in its own init, so they are read after it; the clear keeps a
        // second init from listing zones twice.
        h->init(*side);
        handSlots.clear();
        for (BattleDropZone* zone : h->dropZones())
            handSlots.emplace_back(zone);
    }
    if (CardPile* pile = cardPile.get(); pile && instance && side)
        pile->setup(*instance, *side, userType == BattleViewUserReferencesUserType::PLAYER);
}

HandView* BattleViewUserReferences::hand() const {
    // The player's hand wins if both are set; with neither, the result is null.
    if (PlayerHand* h = playerHand.get())
        return h;
    return opponentHand.get();
}

void BattleViewUserReferences::hideBloodAbilities() {
    if (engine::CanvasGroup* group = abilitiesCanvasGroup.get())
        group->alpha = 0.f;
    bloodAbilitiesHidden = true;
}

void BattleViewUserReferences::showBloodAbilities() {
    if (!bloodAbilitiesHidden)
        return;
    // The fade-in over 0.3 s belongs to the row's fader; the row shows at its end state.
    if (engine::CanvasGroup* group = abilitiesCanvasGroup.get())
        group->alpha = 1.f;
    bloodAbilitiesHidden = false;
}

void BattleViewUserReferences::refreshBloodAbilities() {
    const auto champion = gameUser ? gameUser->champion() : nullptr;
    if (!champion || !gameInstance)
        return;
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        BattleBloodAbility* widget = abilities[i].get();
        // Widget and equipment pair by index: with three widgets and two instances, the third
        // widget keeps its last state.
        if (!widget || !widget->gameObject().activeInHierarchy() ||
            i >= champion->equipmentInstances.size() || !champion->equipmentInstances[i])
            continue;
        widget->setupCost();
        widget->setAbilityAvailable(
            champion->equipmentInstances[i]->isAvailable(gameInstance->actualTurn), false);
    }
}

}  // namespace qm
