/*
 * Plays one move for the side of turn per call. Control enters through PlayTurn or getNextMove:
 * the per-move sides are refreshed, a message is chosen, and completeMove turns an empty choice
 * into the end of the turn or the attack. The hand and blood-ability queries list what may be
 * played; they read playerOfTurn and enemyOfTurn, so their answers hold only for the current move.
 * During a valuation the record in data describes the card being valued, and dataStack keeps the
 * outer records while another card is valued inside it.
 */
#include "battle/opponent/ai_player.h"

#include <algorithm>

#include "battle/flow/battle_controller.h"
#include "battle/flow/moves/battle_moves_controller.h"
#include "battle/flow/tutorial_hooks.h"
#include "battle/opponent/ai_blood_ability_memo.h"
#include "battle/opponent/ai_choice.h"
#include "battle/opponent/ai_tutorial.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "core/content/spell.h"
#include "core/services/logger.h"
#include "core/services/random_utils.h"
#include "core/user/user_champion.h"

namespace qm {

namespace {

// Without a chosen move, the end of the turn; a card that targets automatically is sent without
// a slot.
GameMessagePtr completeMove(GameMessagePtr message, std::shared_ptr<GameUser> side,
                            GameMessageType endTurnType) {
    if (!message)
        message = std::make_shared<GameMessage>(std::move(side), endTurnType);
    if (message->cardInstance && message->cardInstance->isAutoTarget())
        message->slot = nullptr;
    return message;
}

}  // namespace

AIPlayer::AIPlayer(BattleController& controller) : Opponent(controller) {
    InitializeSpellMethods();
    InitializeEquipmentMethods();
    InitializeDeferredEquipment();
}

AIPlayer::~AIPlayer() = default;

void installComputerPlayer() {
    Opponent::computerPlayerFactory = [](BattleController& controller) -> OpponentPtr {
        return std::make_unique<AIPlayer>(controller);
    };
}

// Own slots are scanned before enemy slots, so with firstOnly an own target wins over an enemy
// one. The owned flag goes to isTargetValid because a card can accept a slot on one side and
// refuse it on the other. A missing card gives an empty list and a missing side is skipped.
SlotList validFieldTargets(const Card* card, const GameUser* own, const GameUser* enemy,
                           bool firstOnly) {
    SlotList targets;
    if (!card)
        return targets;
    for (const auto& [side, owned] : {std::pair{own, true}, std::pair{enemy, false}}) {
        if (!side)
            continue;
        for (const CardSlotPtr& slot : side->slots) {
            if (!slot || !card->isTargetValid(*slot, owned))
                continue;
            targets.push_back(slot);
            if (firstOnly)
                return targets;
        }
    }
    return targets;
}

CardSlotPtr fieldSlotAt(const GameUser* side, std::int32_t index) {
    if (!side)
        return nullptr;
    for (const CardSlotPtr& slot : side->slots)
        if (slot && slot->slot == index)
            return slot;
    return nullptr;
}

CardSlotPtr randomSlot(const SlotList& slots) {
    if (slots.empty())
        return nullptr;
    // The empty list has returned already, so last is at least 0. The clamp keeps the index in the
    // list whatever the random source answers: with three slots last is 2, and a 3 would become 2.
    const int last = static_cast<int>(slots.size()) - 1;
    const int index = RandomUtils::Range(0, last + 1);
    return slots[static_cast<std::size_t>(std::clamp(index, 0, last))];
}

// Turn driver.

engine::Task AIPlayer::PlayTurn() {
    if (busyOutsidePlayState()) {
        clearTurnTask();
        co_return;
    }
    // Has to come before the script test and Think, which depend on the sides it sets.
    InitializePerMove();
    GameMessagePtr message;
    // The script moves the computer's side only; under autoplay the player's side thinks.
    const bool scripted = BattleTutorialHooks::isActive() && gameInstance && playerOfTurn &&
                          playerOfTurn == gameInstance->challenged.get();
    if (scripted)
        message = AITutorial::playScriptedTutorial(*battleController, *gameInstance);
    // Reached for an unscripted side and also when the script had no move to offer.
    if (!message) {
        message = Think(nullptr);
        // A card the script plays later stays in hand: the turn ends instead.
        if (scripted && message && message->cardInstance &&
            AITutorial::isKeptForLaterTurn(*gameInstance, *message->cardInstance))
            message = nullptr;
    }
    message = completeMove(std::move(message), owningSide(gameInstance, playerOfTurn),
                           GetEndTurnMessageType());
    // Without a side to act for, nothing is executed, yet the turn task is still cleared below.
    if (gameInstance && message->gameUser) {
        battleController->getMovesController()->ExecuteGameMessage(message, nullptr);
        battleController->serviceHandler.HandleExecuteActionResponse(gameInstance);
    }
    clearTurnTask();
}

// Unlike PlayTurn, it neither asks the tutorial script nor holds back cards that the script plays
// later.
GameMessagePtr AIPlayer::getNextMove() {
    InitializePerMove();
    return completeMove(Think(nullptr), owningSide(gameInstance, playerOfTurn),
                        GetEndTurnMessageType());
}

GameMessageType AIPlayer::GetEndTurnMessageType() const {
    const bool separateAttack =
        gameInstance && gameInstance->config && gameInstance->config->separateAttack;
    // separateAttack is true only with a game instance, so the second test can use the pointer.
    // With a separate attack phase, running out of moves first sends ATTACK, and once the side has
    // attacked it sends END_TURN.
    if (!separateAttack || gameInstance->UserOfTurnAlreadyAttacked())
        return GameMessageType::END_TURN;
    return GameMessageType::ATTACK;
}

// What the side of turn may play.

std::vector<AllyPtr> AIPlayer::GetAlliesInHand(bool returnOneOnly, bool checkCost) {
    std::vector<AllyPtr> allies;
    if (!playerOfTurn)
        return allies;
    const auto champion = playerOfTurn->champion();
    const std::int32_t mana = champion ? champion->manaCurrent : 0;
    for (const auto& slot : playerOfTurn->cardsInHand) {
        auto ally = slot ? std::dynamic_pointer_cast<CardInstanceAlly>(slot->card) : nullptr;
        if (!ally || !ally->card)
            continue;
        if (checkCost && mana < ally->manaCost)
            continue;
        // Compares current values, so two cards of one name stay separate when one has gained
        // strength: 3/4 and 5/4 are both listed, while two at 3/4 are listed once.
        const bool copy = std::any_of(allies.begin(), allies.end(), [&](const AllyPtr& other) {
            return other->manaCost == ally->manaCost && other->card->name == ally->card->name &&
                   other->GetStrengthCurrent() == ally->GetStrengthCurrent() &&
                   other->GetMaxHealth() == ally->GetMaxHealth();
        });
        if (copy)
            continue;
        allies.push_back(ally);
        if (returnOneOnly)
            break;
    }
    return allies;
}

std::vector<SpellPtr> AIPlayer::GetSpellsInHand(bool returnOneOnly, bool checkCost) {
    std::vector<SpellPtr> spells;
    if (!playerOfTurn)
        return spells;
    const auto champion = playerOfTurn->champion();
    const std::int32_t mana = champion ? champion->manaCurrent : 0;
    const std::int32_t blood = champion ? champion->skillCurrent : 0;
    for (const auto& slot : playerOfTurn->cardsInHand) {
        auto spell = slot ? std::dynamic_pointer_cast<CardInstanceSpell>(slot->card) : nullptr;
        if (!spell || !spell->card || spell->card->cardType != CardType::SPELL)
            continue;
        // Both prices must be covered: with 3 mana and 1 blood, a sorcery costing 3 mana and 2
        // blood is left out. Without a champion both amounts are 0, so only free sorceries pass.
        if (checkCost && (mana < spell->manaCost || blood < spell->bloodCost))
            continue;
        const auto* definition = dynamic_cast<const Spell*>(spell->card.get());
        if (!definition)
            continue;
        const bool copy = std::any_of(spells.begin(), spells.end(), [&](const SpellPtr& other) {
            return other->manaCost == spell->manaCost && other->card->name == spell->card->name;
        });
        if (copy || !CanPlaySpell(*definition))
            continue;
        spells.push_back(spell);
        if (returnOneOnly)
            break;
    }
    return spells;
}

bool AIPlayer::CanPlaySpell(const Spell& spell) {
    return !validFieldTargets(&spell, playerOfTurn, enemyOfTurn, true).empty();
}

std::vector<EquipmentPtr> AIPlayer::GetPlayableEquipment(bool includePassive) {
    // Cleared before the early returns, so both totals read 0 when there is no champion or no
    // usable slot.
    mostExpensiveEquipment = 0;
    equipmentCount = 0;
    std::vector<EquipmentPtr> playable;
    const auto champion = playerOfTurn ? playerOfTurn->champion() : nullptr;
    if (!champion)
        return playable;
    const auto row = ChampionAscension::getChampionAscension(champion->level);
    Assertions::Assert(row != nullptr, "No ascension row for the champion's level", __LINE__,
                       "AIPlayer.GetPlayableEquipment");
    if (!row || row->equipments <= 0)
        return playable;
    // Only the first abilities up to the level's number count: with four held and two allowed, the
    // last two are not looked at. The test for a number above 0 has to stay ahead of the cast,
    // since a negative one would become a huge size.
    const std::size_t usable =
        std::min(champion->equipmentInstances.size(), static_cast<std::size_t>(row->equipments));
    const std::int32_t turn = gameInstance ? gameInstance->actualTurn : 0;
    for (std::size_t i = 0; i < usable; ++i) {
        const auto& bloodAbility = champion->equipmentInstances[i];
        if (!bloodAbility || !bloodAbility->equipment || bloodAbility->locked)
            continue;
        // Counted before price, availability and target are tested, so the totals include active
        // abilities that cannot be used now. With costs 2 and 5 and 3 blood in hand, the count is
        // 2 and the highest cost 5, though the second is not returned. Passive ones never count.
        if (!bloodAbility->equipment->passive) {
            ++equipmentCount;
            mostExpensiveEquipment = std::max(mostExpensiveEquipment, bloodAbility->bloodCost);
        } else if (!includePassive) {
            continue;
        }
        if (champion->skillCurrent < bloodAbility->bloodCost || !bloodAbility->isAvailable(turn))
            continue;
        if (GetAnyValidTargetForEquipment(bloodAbility->equipment.get()))
            playable.push_back(bloodAbility);
    }
    return playable;
}

CardSlotPtr AIPlayer::GetAnyValidTargetForEquipment(const Equipment* equipment) {
    const SlotList slots = validFieldTargets(equipment, playerOfTurn, enemyOfTurn, true);
    return slots.empty() ? nullptr : slots.front();
}

CardSlotPtr AIPlayer::GetRandomValidTargetForEquipment(const Equipment* equipment) {
    return randomSlot(validFieldTargets(equipment, playerOfTurn, enemyOfTurn, false));
}

bool AIPlayer::HasBloodAbility(std::string_view name) {
    return AIBloodAbilityMemo::Has(playerOfTurn, name);
}

// The pointer is borrowed from the map and must not be kept across a pre-analysis, which rebuilds
// the entries.
AIAttacker* AIPlayer::ModelOf(const CardInstance* card) const {
    const auto it = A.find(card);
    return it == A.end() ? nullptr : it->second.get();
}

// Evaluation records.

void AIPlayer::StartEvaluationFresh() {
    data = AIEvaluationData();
}

void AIPlayer::StartEvaluationFresh(const AllyPtr& ally) {
    data = AIEvaluationData(ally);
    dataStack.clear();
}

void AIPlayer::StartEvaluationFresh(const SpellPtr& sorcery) {
    data = AIEvaluationData(sorcery);
    dataStack.clear();
}

void AIPlayer::StartEvaluationFresh(const EquipmentPtr& bloodAbility) {
    data = AIEvaluationData(bloodAbility);
    dataStack.clear();
}

void AIPlayer::StopEvaluation() {
    data.reset();
    dataStack.clear();
}

// Opens a nested valuation: the current record is saved and the blood ability's record takes its
// place until PopEvaluationDataFromStack brings the saved one back. With no current record nothing
// is saved, so such a push leaves nothing of its own to return to.
void AIPlayer::PushEvaluationDataToStack(const EquipmentPtr& bloodAbility) {
    if (data)
        dataStack.push_back(*data);
    data = AIEvaluationData(bloodAbility);
}

void AIPlayer::PushEvaluationDataToStack(const SpellPtr& sorcery) {
    if (data)
        dataStack.push_back(*data);
    data = AIEvaluationData(sorcery);
}

void AIPlayer::PopEvaluationDataFromStack() {
    // An empty stack leaves the current record in place instead of clearing it; StopEvaluation
    // does the clearing.
    if (dataStack.empty())
        return;
    data = dataStack.back();
    dataStack.pop_back();
}

}  // namespace qm
