/*
 * Decides whether a summon, sorcery or attack fits the script of the first tutorial battle. Each
 * of the three validators first asks isTutorialBattleAgainstPixieQueen and lets the move through
 * when the answer is no; after that it compares card names, slots and turns with the constants
 * below. Nothing is stored between calls: the result depends on the arguments, the active
 * BattleInfo and the static tutorial flag.
 */
#include "tutorial/battles/tutorial_move_validator.h"

#include <array>
#include <vector>

#include "battle/flow/battle_info.h"
#include "battle/opponent/ai_tutorial.h"
#include "battle/rules/state/card_instance.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/card.h"
#include "tutorial/tutorial_manager.h"

namespace qm {

namespace {

// A missing instance or missing card data counts as a mismatch, which lets callers pass the
// content of an empty slot.
bool named(const CardInstance* card, std::string_view name) {
    return card && card->card && card->card->name == name;
}

bool anySlotHolds(const std::vector<CardSlotPtr>& slots, std::string_view name) {
    for (const auto& slot : slots)
        if (slot && named(slot->card.get(), name))
            return true;
    return false;
}

// The ally each scripted summon turn expects, and where.
struct ScriptedSummon {
    std::string_view card;
    int turn;
    std::int32_t slot;
};
// validateSummonMinion looks rows up by card and validateAttack by turn, and both stop at the
// first match, so cards and turns must each be unique here.
constexpr std::array<ScriptedSummon, 3> kSummons = {{
    {AITutorial::CARD_BOG_LIZARD, 2, 3},
    {AITutorial::CARD_HOPLITE, 4, 2},
    {AITutorial::CARD_MASTODON, 6, 4},
}};
constexpr int kSorceryTurn = 8;
// The slot the Mastodon is summoned into on turn 6, so the two values have to change together.
constexpr std::int32_t kSorcerySlot = 4;

}  // namespace

bool TutorialMoveValidator::isTutorialBattleAgainstPixieQueen(const GameInstance& gameInstance) {
    if (!TutorialManager::active || !gameInstance.tutorial)
        return false;
    const auto info = BattleInfo::getActive();
    return info && info->isTutorial() && AITutorial::isFightingPixieQueen(gameInstance);
}

bool TutorialMoveValidator::isCardInPlay(const GameInstance& gameInstance,
                                         std::string_view cardName) {
    const GameUser* player = gameInstance.challenger.get();
    return player && anySlotHolds(player->slots, cardName);
}

bool TutorialMoveValidator::isCardInHand(const GameInstance& gameInstance,
                                         std::string_view cardName) {
    const GameUser* player = gameInstance.challenger.get();
    return player && anySlotHolds(player->cardsInHand, cardName);
}

bool TutorialMoveValidator::validateSummonMinion(const CardInstance& cardInstance,
                                                 const CardSlot& cardSlot,
                                                 const GameInstance& gameInstance) {
    if (!isTutorialBattleAgainstPixieQueen(gameInstance))
        return true;
    // The card's own row decides: Hoplite into 2 on turn 2 matches the second row and fails, since
    // that row wants turn 4. A card in no row passes.
    for (const ScriptedSummon& summon : kSummons)
        if (named(&cardInstance, summon.card))
            return cardSlot.slot == summon.slot && gameInstance.actualTurn == summon.turn;
    return true;
}

bool TutorialMoveValidator::validateCastSorcery(const CardInstance&, const CardSlot& slot,
                                                const GameInstance& gameInstance) {
    if (!isTutorialBattleAgainstPixieQueen(gameInstance))
        return true;
    return slot.slot == kSorcerySlot && named(slot.card.get(), AITutorial::CARD_MASTODON) &&
           gameInstance.actualTurn == kSorceryTurn;
}

bool TutorialMoveValidator::validateAttack(const GameInstance& gameInstance) {
    if (!isTutorialBattleAgainstPixieQueen(gameInstance))
        return true;
    // Turn 4 needs the Hoplite in any field slot; turn 3 has no row and falls through to true.
    for (const ScriptedSummon& summon : kSummons)
        if (gameInstance.actualTurn == summon.turn)
            return isCardInPlay(gameInstance, summon.card);
    if (gameInstance.actualTurn == kSorceryTurn)
        return !isCardInHand(gameInstance, AITutorial::CARD_INFUSE);
    return true;
}

}  // namespace qm
