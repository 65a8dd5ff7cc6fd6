#pragma once
// The rules of drawing, as operations on the battle state while a command executes: taking cards
// from a side's pile into its hand, refilling and shuffling the pile, drawing out of the void and
// charging its damage, ending the game for a side that can draw nothing more, and deciding whether
// a card that leaves play returns to its owner's void. What the players see goes into battle
// actions. Every random choice is the battle generator's range(0, n), at the places and as often
// as the server's replay expects.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/rules/state/battle_action.h"
#include "battle/rules/state/card_instance.h"
#include "core/content/battle_config.h"

namespace qm {

class AbilityInstance;
class BattleController;
class CardSlot;
class GameInstance;
class GameUser;

using BattleActionList = std::vector<std::shared_ptr<BattleAction>>;

class DrawService {
  public:
    // A side that lost its pile can still draw: cards in the pile, or a void it may draw from.
    static bool hasCardsToDraw(BattleController& battleController, GameInstance& instance,
                               GameUser& gameUser);
    // The side's champion goes to 0 health; that ends the game unless it is protected from death.
    static void gameOver(BattleController& battleController, GameInstance& gameInstance,
                         GameUser& gameUser);
    // Takes the next card out of the pile (refilled by the empty-deck action first), or out of the
    // void where the battle allows it; none when there is none. The card is then in no list.
    static CardInstancePtr drawCard(BattleController& battleController, GameInstance& instance,
                                    GameUser& gameUser,
                                    const std::optional<std::string>& specificCard);
    // Removes the card at `index` (or the first of the definition `specificCard`) from the list.
    static CardInstancePtr pullCard(std::vector<CardInstancePtr>& cardList, int index,
                                    const std::optional<std::string>& specificCard);
    // Queues one draw for the side at the tail.
    static void DrawOne(BattleController& battleController, GameInstance& instance,
                        GameUser& gameUser,
                        const std::optional<std::string>& specificCard = std::nullopt);
    static void executeDrawAction(BattleController& battleController, GameInstance& instance,
                                  GameUser& gameUser, DrawAction action);
    // Refills an empty pile from the void in random order.
    static void ReshuffleGraveyard(BattleController& battleController, GameUser& gameUser);
    static void ShufflePile(BattleController& battleController, GameUser& gameUser);
    static void selectThree(BattleController& battleController, GameInstance& instance,
                            GameUser& gameUser);

    // The actions of one void draw's damage; empty where the battle does not draw from the void.
    static BattleActionList takeVoidDamage(BattleController& battleController,
                                           GameInstance& gameInstance, GameUser& gameUser);
    // The first field ally with void protection, else the champion's slot.
    static std::shared_ptr<CardSlot> getVoidDamageTarget(const GameUser& gameUser);
    static BattleActionList peekVoidCard(BattleController& battleController, GameUser& gameUser,
                                         const CardInstancePtr& cardInstance,
                                         const std::shared_ptr<AbilityInstance>& abilityInstance,
                                         bool revealToBothPlayers);

    // Where a card that leaves the field ends up: the void, the limbo, or nowhere.
    static BattleActionList resolveRemovedCard(BattleController& battleController,
                                               const std::shared_ptr<CardSlot>& cardSlot,
                                               const CardInstancePtr& card, GameUser& cardOwner,
                                               bool hasRevived);
    static bool shouldCycleCard(const GameInstance& gameInstance, const CardInstance& cardInstance);
    static void addCopyToGraveyard(BattleController& battleController, GameUser& gameUser,
                                   const CardInstancePtr& cardInstance, bool insertAction);
    static void addCopyToGraveyardInsertActionDirectly(BattleController& battleController,
                                                       GameUser& gameUser,
                                                       const CardInstancePtr& cardInstance,
                                                       bool buildNewCard);
};

}  // namespace qm
