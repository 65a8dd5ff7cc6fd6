/*
 * Picks the scripted move of the computer side in tutorial battles. calculateMove chooses a script
 * by the enemy champion's name, the script goes by the turn number, and the find and play helpers
 * turn card names and lane preferences into a message or null. On a scripted turn where no step
 * gives a move, the script ends the turn instead. playScriptedTutorial returns the move only if
 * IsMoveValid accepts it; null means that there is no scripted move to make.
 */
#include "battle/opponent/ai_tutorial.h"

#include <array>

#include "battle/flow/battle_controller.h"
#include "battle/flow/messages/game_message_controller.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"

namespace qm {

namespace {

// In the tutorial the computer is the challenged side and the player the challenger.
GameUser* aiSide(const GameInstance& game) {
    return game.challenged.get();
}

GameUser* playerSide(const GameInstance& game) {
    return game.challenger.get();
}

// A missing opponent, champion or card counts as no match, so calculateMove falls through to null.
bool enemyChampionIs(const GameInstance& game, std::string_view name) {
    const GameUser* enemy = game.GetOpponent();
    const auto champion = enemy ? enemy->champion() : nullptr;
    return champion && champion->card && champion->card->name == name;
}

// The first index of `preferred` whose AI slot is empty and whose player slot is occupied (or
// empty, as asked).
CardSlotPtr aiSlotInFront(const GameInstance& game, std::span<const std::int32_t> preferred,
                          bool playerSlotOccupied) {
    for (const std::int32_t index : preferred) {
        const CardSlotPtr own = fieldSlotAt(aiSide(game), index);
        const CardSlotPtr player = fieldSlotAt(playerSide(game), index);
        // The inequality holds when the player's slot is in the state asked for: an occupied slot
        // has IsEmpty false, which differs from true. A missing slot on either side skips the
        // lane.
        if (own && player && own->IsEmpty() && player->IsEmpty() != playerSlotOccupied)
            return own;
    }
    return nullptr;
}

std::shared_ptr<GameMessage> endTurn(const GameInstance& game) {
    return std::make_shared<GameMessage>(game.challenged, GameMessageType::END_TURN);
}

// The move of the first step that gives one.
template <class... Steps>
std::shared_ptr<GameMessage> firstOf(Steps&&... steps) {
    // The fold runs from left to right and calls no further step once a move is set, so the order
    // of the arguments is the order of priority.
    std::shared_ptr<GameMessage> move;
    ((move = move ? move : steps()), ...);
    return move;
}

// Turns 3, 5 and 7 try to summon a nymph. Any other turn ends at once, as does one with no nymph
// in hand, since each play helper gives null for a null card.
std::shared_ptr<GameMessage> pixieQueenMove(const GameInstance& game) {
    const CardInstancePtr nymph = AITutorial::findCardInHand(game, AITutorial::CARD_FOREST_NYMPH);
    // Builds a step for firstOf, so the slot is looked up only if that step is reached. The name
    // is captured by value because the parameter is gone by the time the step runs.
    const auto inFrontOf = [&](std::string_view name) {
        return [&game, &nymph, name] {
            return AITutorial::playMinionInFrontOfSlot(
                game, nymph, AITutorial::findPlayerOccupiedSlot(game, name));
        };
    };
    const auto into = [&](std::int32_t index) {
        return [&game, &nymph, index] {
            return AITutorial::playMinion(game, nymph, fieldSlotAt(aiSide(game), index));
        };
    };
    std::shared_ptr<GameMessage> move;
    switch (game.actualTurn) {
        case 3:
            move = firstOf(inFrontOf(AITutorial::CARD_BOG_LIZARD), into(3));
            break;
        case 5: {
            static constexpr std::array<std::int32_t, 5> order = {4, 3, 2, 5, 1};
            move = firstOf(
                [&] {
                    // Only the first empty player slot in the order is tried. If that is slot 3
                    // and the computer's own slot 3 is filled, the step gives null and slot 4 is
                    // next, not slot 2.
                    return AITutorial::playMinionInFrontOfSlot(
                        game, nymph, AITutorial::findPlayerEmptySlot(game, order));
                },
                into(4));
            break;
        }
        case 7:
            // The hoplite's lane is considered only when neither the lizard's lane nor slot 3
            // gives a move.
            move = firstOf(inFrontOf(AITutorial::CARD_BOG_LIZARD), into(3),
                           inFrontOf(AITutorial::CARD_HOPLITE), into(2));
            break;
        default:
            break;
    }
    return move ? move : endTurn(game);
}

// The Highwaymen's scripted cards and their turns.
struct ScriptedCard {
    std::string_view name;
    int turn;
};
// Read by both highwaymenMove and isKeptForLaterTurn, so the turns agree. Position matters too:
// the first card goes opposite an empty player slot, while the second prefers an occupied one.
constexpr std::array<ScriptedCard, 2> kHighwaymenCards = {{
    {AITutorial::CARD_GUILD_THIEF, 3},
    {AITutorial::CARD_GIANT_SCORPION, 5},
}};

std::shared_ptr<GameMessage> highwaymenMove(const GameInstance& game) {
    static constexpr std::array<std::int32_t, 5> inOrder = {1, 2, 3, 4, 5};
    static constexpr std::array<std::int32_t, 5> openLanes = {3, 4, 1, 2, 5};
    std::shared_ptr<GameMessage> move;
    if (game.actualTurn == kHighwaymenCards[0].turn) {
        move = AITutorial::playMinionInFrontOfSlot(
            game, AITutorial::findCardInHand(game, kHighwaymenCards[0].name),
            AITutorial::findPlayerEmptySlot(game, inOrder));
    } else if (game.actualTurn == kHighwaymenCards[1].turn) {
        const CardInstancePtr scorpion = AITutorial::findCardInHand(game, kHighwaymenCards[1].name);
        // These lookups also require the computer's slot to be empty, so a filled lane is passed
        // over: with slot 1 taken, index 2 is looked at next. An open lane is the second choice.
        move = firstOf(
            [&] {
                return AITutorial::playMinion(
                    game, scorpion,
                    AITutorial::findAIEmptySlotInFrontOfPlayerOccupiedSlot(game, inOrder));
            },
            [&] {
                return AITutorial::playMinion(
                    game, scorpion,
                    AITutorial::findAIEmptySlotInFrontOfPlayerEmptySlot(game, openLanes));
            });
    } else {
        // Other turns have no script and give null, unlike in pixieQueenMove, which ends them.
        return nullptr;
    }
    return move ? move : endTurn(game);
}

// Expects both sides to exist, which calculateMove has checked. Each call gives one move: the
// blood ability if there is enough skill, else the sword, else the sacrifice.
std::shared_ptr<GameMessage> derangedSavantMove(const GameInstance& game) {
    if (game.actualTurn != 1)
        return nullptr;
    const GameUser* ai = aiSide(game);
    const auto champion = ai ? ai->champion() : nullptr;
    if (champion && !champion->equipmentInstances.empty()) {
        const auto& first = champion->equipmentInstances.front();
        if (first && first->card && champion->skillCurrent >= first->card->blood)
            return std::make_shared<GameMessage>(game.challenged, GameMessageType::BLOOD_ABILITY,
                                                 first, playerSide(game)->GetChampionSlot());
    }
    std::shared_ptr<GameMessage> move;
    // The sacrifice is looked for only when no sword is in hand. A sword that cannot go into slot
    // 2 therefore ends the turn, even with the sacrifice in hand.
    if (const auto sword = AITutorial::findCardInHand(game, AITutorial::CARD_SWORN_SWORD)) {
        move = AITutorial::playMinion(game, sword, fieldSlotAt(ai, 2));
    } else if (const auto sacrifice =
                   AITutorial::findCardInHand(game, AITutorial::CARD_DARK_SACRIFICE)) {
        // The sorcery is aimed at a slot, but the lookup gives a card, so the loop finds the slot
        // holding that same instance.
        if (const auto onField = AITutorial::findCardInField(game, AITutorial::CARD_SWORN_SWORD))
            for (const auto& slot : ai->slots)
                if (slot && slot->card == onField)
                    move = AITutorial::playSorcery(game, sacrifice, slot);
    }
    return move ? move : endTurn(game);
}

}  // namespace

std::shared_ptr<GameMessage> AITutorial::playScriptedTutorial(BattleController& battleController,
                                                              GameInstance& gameInstance) {
    auto move = calculateMove(gameInstance);
    if (!move || !move->gameUser)
        return nullptr;
    // The scripts look at cards and slots but not at the mana for a summon or sorcery, so the
    // rules decide here. A refused move becomes null, not an end of turn.
    const auto code = GameMessageController::IsMoveValid(*move, move->gameUser->user.get(),
                                                         gameInstance, battleController);
    return code == GameMessageCode::OK ? move : nullptr;
}

std::shared_ptr<GameMessage> AITutorial::calculateMove(GameInstance& gameInstance) {
    if (!aiSide(gameInstance) || !playerSide(gameInstance))
        return nullptr;
    if (isFightingPixieQueen(gameInstance))
        return pixieQueenMove(gameInstance);
    if (isFightingHighwaymen(gameInstance))
        return highwaymenMove(gameInstance);
    if (isFightingDerangedSavant(gameInstance))
        return derangedSavantMove(gameInstance);
    return nullptr;
}

// Before turn 3 the thief is kept, and before turn 5 the scorpion. From its turn on a card is no
// longer held back, whether or not the script managed to play it.
bool AITutorial::isKeptForLaterTurn(const GameInstance& gameInstance, const CardInstance& card) {
    if (!card.card || !isFightingHighwaymen(gameInstance))
        return false;
    for (const ScriptedCard& scripted : kHighwaymenCards)
        if (card.card->name == scripted.name && gameInstance.actualTurn < scripted.turn)
            return true;
    return false;
}

bool AITutorial::isFightingPixieQueen(const GameInstance& gameInstance) {
    return enemyChampionIs(gameInstance, "Pixie Queen");
}

bool AITutorial::isFightingHighwaymen(const GameInstance& gameInstance) {
    return enemyChampionIs(gameInstance, "Highwaymen");
}

bool AITutorial::isFightingDerangedSavant(const GameInstance& gameInstance) {
    return enemyChampionIs(gameInstance, "Deranged Savant");
}

// calculateMove has no branch for this battle and gives null for it.
bool AITutorial::isFightingHercules(const GameInstance& gameInstance) {
    return enemyChampionIs(gameInstance, "Hercules");
}

CardInstancePtr AITutorial::findCardInHand(const GameInstance& gameInstance,
                                           std::string_view name) {
    const GameUser* ai = aiSide(gameInstance);
    return ai ? ai->FindCardInHand(name) : nullptr;
}

CardInstancePtr AITutorial::findCardInField(const GameInstance& gameInstance,
                                            std::string_view name) {
    const GameUser* ai = aiSide(gameInstance);
    return ai ? ai->FindCardInField(name) : nullptr;
}

CardSlotPtr AITutorial::findPlayerOccupiedSlot(const GameInstance& gameInstance,
                                               std::string_view name) {
    const GameUser* player = playerSide(gameInstance);
    if (!player)
        return nullptr;
    // The first match in slot order wins, so with two cards of the same name the earlier slot
    // decides the lane.
    for (const auto& slot : player->slots)
        if (slot && slot->card && slot->card->card && slot->card->card->name == name)
            return slot;
    return nullptr;
}

// Looks at the player's side only; whether the computer's slot opposite is free comes out later,
// in playMinion.
CardSlotPtr AITutorial::findPlayerEmptySlot(const GameInstance& gameInstance,
                                            std::span<const std::int32_t> preferred) {
    for (const std::int32_t index : preferred)
        if (const CardSlotPtr slot = fieldSlotAt(playerSide(gameInstance), index);
            slot && slot->IsEmpty())
            return slot;
    return nullptr;
}

CardSlotPtr AITutorial::findAIEmptySlotInFrontOfPlayerOccupiedSlot(
    const GameInstance& gameInstance, std::span<const std::int32_t> preferred) {
    return aiSlotInFront(gameInstance, preferred, true);
}

CardSlotPtr AITutorial::findAIEmptySlotInFrontOfPlayerEmptySlot(
    const GameInstance& gameInstance, std::span<const std::int32_t> preferred) {
    return aiSlotInFront(gameInstance, preferred, false);
}

std::shared_ptr<GameMessage> AITutorial::playMinion(const GameInstance& gameInstance,
                                                    const CardInstancePtr& card,
                                                    const CardSlotPtr& slot) {
    // Null input is normal here, as the lookups give null when nothing matches. Returning null
    // lets firstOf go on to its next step.
    if (!card || !slot || !slot->IsEmpty())
        return nullptr;
    return std::make_shared<GameMessage>(gameInstance.challenged, GameMessageType::SUMMON_MINION,
                                         card, slot);
}

std::shared_ptr<GameMessage> AITutorial::playMinionInFrontOfSlot(const GameInstance& gameInstance,
                                                                 const CardInstancePtr& card,
                                                                 const CardSlotPtr& slot) {
    if (!card || !slot)
        return nullptr;
    // The player's slot only lends its index: player slot 4 leads to the computer's slot 4, which
    // playMinion turns down if it is missing or filled.
    return playMinion(gameInstance, card, fieldSlotAt(aiSide(gameInstance), slot->slot));
}

std::shared_ptr<GameMessage> AITutorial::playSorcery(const GameInstance& gameInstance,
                                                     const CardInstancePtr& card,
                                                     const CardSlotPtr& slot) {
    // The opposite of the check in playMinion: a scripted sorcery needs a card in the slot it is
    // aimed at.
    if (!card || !slot || slot->IsEmpty())
        return nullptr;
    return std::make_shared<GameMessage>(gameInstance.challenged,
                                         GameMessageType::CAST_SORCERY_SPELL, card, slot);
}

}  // namespace qm
