/*
 * Answers which champion or side belongs to the local player and forwards display updates to the
 * battle view. The view calls are skipped when there is no view, so actions can call them in a
 * battle without a screen.
 */
#include "battle/flow/actions/champion_widgets.h"

#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_view.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"

namespace qm {

// Compares ids and not addresses, so another object with the same champion id also counts; a
// missing instance, player or champion gives false.
bool isLocalChampion(const GameInstance* instance, const CardInstanceChampion& champion) {
    GameUser* player = instance ? instance->GetPlayer() : nullptr;
    auto own = player ? player->champion() : nullptr;
    return own && own->id == champion.id;
}

// Unlike isLocalChampion, this compares the pointers themselves.
bool isLocalSide(const GameInstance* instance, const GameUser* side) {
    return instance && side && instance->GetPlayer() == side;
}

void flashAtWidget(BattleFlowContext* controller, const char* effectPath, BattleWidget widget,
                   bool isPlayer) {
    if (BattleView* view = controller ? controller->flowView() : nullptr)
        view->playEffectAtWidget(controller, effectPath, widget, isPlayer, false,
                                 BattleViewLayer::ABILITY_VFX);
}

void updateManaDisplay(BattleView* view, const CardInstanceChampion& champion, bool isPlayer,
                       int income) {
    if (view)
        view->UpdateChampionMana(champion, isPlayer, income, true);
}

void updateBloodDisplay(BattleView* view, const CardInstanceChampion& champion, bool isPlayer) {
    if (view)
        view->UpdateChampionBlood(champion, isPlayer, true);
}

}  // namespace qm
