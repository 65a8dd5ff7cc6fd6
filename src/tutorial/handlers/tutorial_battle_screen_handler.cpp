/*
 * Turns the widget named by a battle step into the object the step is anchored to. findWidget
 * looks up the live BattleScreen on each call, sends the slot widgets through the static findSlot
 * and leaves the others to the base handler. findSlot reads only the rules state and yields a
 * CardSlot, which findWidget then maps to its place on the board through the view's slots. A
 * missing screen, game, side or slot ends in null, with no error logged.
 */
#include "tutorial/handlers/tutorial_battle_screen_handler.h"

#include <algorithm>
#include <charconv>
#include <iterator>

#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/battle_screen.h"
#include "battle/view/battle_view_references.h"
#include "battle/view/battle_view_slots.h"
#include "battle/view/battle_view_user_references.h"
#include "engine/engine.h"
#include "ui/tooltip_core.h"

namespace qm {

namespace {

// The chain of pointers is tested before the name, so a null slot and a slot without a card both
// count as no match.
bool holds(const CardSlotPtr& slot, const std::string& name) {
    return slot && slot->card && slot->card->card && slot->card->card->name == name;
}

bool holdsAny(const CardSlotPtr& slot) {
    return slot && slot->card && slot->card->card;
}

CardSlotPtr named(const std::vector<CardSlotPtr>& slots, const std::string& name) {
    for (const auto& slot : slots)
        if (holds(slot, name))
            return slot;
    return nullptr;
}

// Compares the slot's own number and not its position in the vector, so the list may have gaps or
// be in another order.
CardSlotPtr atIndex(const std::vector<CardSlotPtr>& slots, int index) {
    for (const auto& slot : slots)
        if (slot && slot->slot == index)
            return slot;
    return nullptr;
}

// Only a whole decimal number names a lane.
std::optional<int> laneNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character it cannot use: "2a" gives 2 but leaves ptr short of
    // the end, so it is refused. "two" and a number too large for int are refused through ec.
    if (text.empty() || ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

void showBloodAbilities(BattleScreen& battle, bool player) {
    if (BattleViewReferences* refs = battle.refs.get())
        if (BattleViewUserReferences* side = refs->getUserRefs(player))
            side->showBloodAbilities();
}

}  // namespace

engine::GameObject* TutorialBattleScreenHandler::findWidget(
    TutorialWidget widget, const std::optional<std::string>& reference) {
    BattleScreen* battle = engine::Engine::current().findObjectOfType<BattleScreen>();
    if (!battle)
        return nullptr;
    switch (widget) {
        case TutorialWidget::HAND_CARD:
        case TutorialWidget::FIELD_CARD:
        case TutorialWidget::POWER_HEALTH_DESCRIPTION:
        case TutorialWidget::EMPTY_SLOT_IN_FRONT_OF_ENEMY:
        case TutorialWidget::UNOPPOSED_MINION:
        case TutorialWidget::EMPTY_PLAYER_SLOT: {
            const CardSlotPtr slot = battle->gameInstance ? findSlot(*battle->gameInstance, widget,
                                                                     reference.value_or(""))
                                                          : nullptr;
            BattleViewSlots* slots = battle->slots.get();
            return slot && slots ? slots->getSlotTransform(*slot) : nullptr;
        }
        case TutorialWidget::ENEMY_BLOOD_ABILITY:
        case TutorialWidget::PLAYER_BLOOD_ABILITY:
            // The abilities may still be hidden, so they are shown before the tagged lookup, and
            // they stay shown when that lookup finds nothing.
            showBloodAbilities(*battle, widget == TutorialWidget::PLAYER_BLOOD_ABILITY);
            return TutorialScreenHandler::findWidget(widget, reference);
        default:
            return TutorialScreenHandler::findWidget(widget, reference);
    }
}

CardSlotPtr TutorialBattleScreenHandler::findSlot(const GameInstance& game, TutorialWidget widget,
                                                  const std::string& reference) {
    const GameUser* player = game.challenger.get();
    const GameUser* enemy = game.challenged.get();
    if (!player || !enemy)
        return nullptr;
    switch (widget) {
        case TutorialWidget::HAND_CARD:
            return named(player->cardsInHand, reference);
        case TutorialWidget::FIELD_CARD:
        case TutorialWidget::POWER_HEALTH_DESCRIPTION:
            // The player's copy wins when both sides field a card of this name.
            if (CardSlotPtr ours = named(player->slots, reference))
                return ours;
            return named(enemy->slots, reference);
        case TutorialWidget::EMPTY_SLOT_IN_FRONT_OF_ENEMY:
        case TutorialWidget::UNOPPOSED_MINION: {
            const bool wantEnemy = widget == TutorialWidget::UNOPPOSED_MINION;
            // Both widgets share this test and differ only in the slot returned. With an enemy in
            // lane 4 and the player's lane 4 empty, UNOPPOSED_MINION gives the enemy's slot and
            // EMPTY_SLOT_IN_FRONT_OF_ENEMY the player's. A lane the player's side does not have is
            // no match.
            const auto unopposed = [&](int lane, auto&& holdsIt) -> CardSlotPtr {
                CardSlotPtr theirs = atIndex(enemy->slots, lane);
                CardSlotPtr ours = atIndex(player->slots, lane);
                if (!holdsIt(theirs) || !ours || !ours->IsEmpty())
                    return nullptr;
                return wantEnemy ? theirs : ours;
            };
            if (!reference.empty()) {
                for (int lane : kUnopposedLanes)
                    if (CardSlotPtr found = unopposed(
                            lane, [&](const CardSlotPtr& slot) { return holds(slot, reference); }))
                        return found;
                // A named card is searched for in kUnopposedLanes alone; the wider search below is
                // only for steps without a name.
                return nullptr;
            }
            // A step that names no card means whichever enemy stands unopposed: the opponent's
            // script puts one in front of the player's first empty lane, which need not be one
            // of the named lanes.
            for (int lane : kUnopposedLanes)
                if (CardSlotPtr found = unopposed(lane, holdsAny))
                    return found;
            for (const auto& slot : enemy->slots) {
                // Skips lane 0 and the lanes already tried above. What remains is tried in the
                // order of the enemy's slot list.
                if (!slot || slot->slot <= 0 ||
                    std::find(std::begin(kUnopposedLanes), std::end(kUnopposedLanes),
                              slot->slot) != std::end(kUnopposedLanes))
                    continue;
                if (CardSlotPtr found = unopposed(slot->slot, holdsAny))
                    return found;
            }
            return nullptr;
        }
        case TutorialWidget::EMPTY_PLAYER_SLOT: {
            const auto lane = laneNumber(reference);
            // The slot is found by number alone, so it is returned whether or not it holds a card.
            return lane ? atIndex(player->slots, *lane) : nullptr;
        }
        default:
            return nullptr;
    }
}

void TutorialBattleScreenHandler::onEnterStep(TutorialStep&) {
    // The switch is static and shared with the market handlers, which turn it off for some steps.
    TooltipCore::setEnabledToolTips(true);
}

}  // namespace qm
