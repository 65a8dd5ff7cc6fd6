#pragma once
// The scripted opponent of the first tutorial battles: at most one fixed move per turn, chosen
// by the enemy champion's name, used only when the move validator accepts it. In the tutorial
// the computer is the challenged side and the player the challenger.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "battle/flow/messages/game_message.h"
#include "battle/rules/state/card_slot.h"

namespace qm {

class BattleController;
class GameInstance;

class AITutorial {
  public:
    static constexpr std::string_view CARD_BOG_LIZARD = "Bog Lizard";
    static constexpr std::string_view CARD_HOPLITE = "Hoplite";
    static constexpr std::string_view CARD_FOREST_NYMPH = "Forest Nymph";
    static constexpr std::string_view CARD_MASTODON = "Mastodon";
    static constexpr std::string_view CARD_SWORN_SWORD = "Sworn Sword";
    static constexpr std::string_view CARD_DARK_SACRIFICE = "Dark Sacrifice";
    static constexpr std::string_view CARD_INFUSE = "Infuse";
    static constexpr std::string_view CARD_GUILD_THIEF = "Guild Thief";
    static constexpr std::string_view CARD_GIANT_SCORPION = "Giant Scorpion";

    // The scripted move when there is one and the validator accepts it; else none.
    static std::shared_ptr<GameMessage> playScriptedTutorial(BattleController& battleController,
                                                             GameInstance& gameInstance);
    // The proposed move of this turn, before validation.
    static std::shared_ptr<GameMessage> calculateMove(GameInstance& gameInstance);
    // True when the script plays a card of this name on a later turn of this battle: on the turns
    // before it the ordinary move choice must not play it (the Highwaymen start with the Guild
    // Thief and the Giant Scorpion in hand, for turns 3 and 5).
    static bool isKeptForLaterTurn(const GameInstance& gameInstance, const CardInstance& card);

    static bool isFightingPixieQueen(const GameInstance& gameInstance);
    static bool isFightingHighwaymen(const GameInstance& gameInstance);
    static bool isFightingDerangedSavant(const GameInstance& gameInstance);
    static bool isFightingHercules(const GameInstance& gameInstance);

    static CardInstancePtr findCardInHand(const GameInstance& gameInstance, std::string_view name);
    static CardInstancePtr findCardInField(const GameInstance& gameInstance, std::string_view name);
    static CardSlotPtr findPlayerOccupiedSlot(const GameInstance& gameInstance,
                                              std::string_view name);
    static CardSlotPtr findPlayerEmptySlot(const GameInstance& gameInstance,
                                           std::span<const std::int32_t> preferred);
    static CardSlotPtr findAIEmptySlotInFrontOfPlayerOccupiedSlot(
        const GameInstance& gameInstance, std::span<const std::int32_t> preferred);
    static CardSlotPtr findAIEmptySlotInFrontOfPlayerEmptySlot(
        const GameInstance& gameInstance, std::span<const std::int32_t> preferred);
    static std::shared_ptr<GameMessage> playMinion(const GameInstance& gameInstance,
                                                   const CardInstancePtr& card,
                                                   const CardSlotPtr& slot);
    static std::shared_ptr<GameMessage> playMinionInFrontOfSlot(const GameInstance& gameInstance,
                                                                const CardInstancePtr& card,
                                                                const CardSlotPtr& slot);
    static std::shared_ptr<GameMessage> playSorcery(const GameInstance& gameInstance,
                                                    const CardInstancePtr& card,
                                                    const CardSlotPtr& slot);
};

}  // namespace qm
