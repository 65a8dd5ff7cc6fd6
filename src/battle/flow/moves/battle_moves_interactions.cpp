#include "battle/flow/moves/battle_moves_interactions.h"

#include "battle/flow/battle_view.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

void BattleMovesInteractions::OnPlayerMakesMove(const BattleMove& move) {
    const auto card = move.GetCardInstance(gameInstance);
    if (!card || !battleView || !battleView->hasCardView(card->id) || !move.gameMessage)
        return;
    const GameMessage& gm = *move.gameMessage;
    battleView->hideEmptyHandSlots(true);
    if (move.moveType() && gm.slot) {
        const bool challenger =
            gameInstance && gm.gameUser && gm.gameUser == gameInstance->challenger;
        battleView->PlayDropMinionAnimation(
            *card, *gm.slot, challenger ? SlotType::CHALLENGER_SLOT : SlotType::CHALLENGED_SLOT,
            false, false);
        battleView->placeCardViewAtDropZone(*card, *gm.slot);
    } else if (gm.messageType == GameMessageType::CAST_SORCERY_SPELL && card->isAutoTarget() &&
               battleView->isCardViewOnScreen(card->id)) {
        if (const auto place = battleView->cardViewPlace(card->id))
            battleView->updateLocationReference(BattleEffectLocation::LAST_CAST_POSITION, *place);
        BattleView* view = battleView;
        battleView->dissolvePlayedCard(*card, [view, card] { view->parkCardView(*card); });
    } else if (gm.messageType == GameMessageType::SUMMON_MINION && gm.slot) {
        battleView->SlideMinionToSlot(*card, *gm.slot);
    }
}

void BattleMovesInteractions::OnMoveExecutes(const BattleMove& move) {
    if (move.moveType())
        return;
    const auto card = move.GetCardInstance(gameInstance);
    if (!card)
        return;
    card->waitingToExecute = false;
    card->executesFromUserAction = card->executesFromUserAction || move.gameMessage != nullptr;
    if (battleView)
        battleView->showCardPlayed(*card);
}

}  // namespace qm
