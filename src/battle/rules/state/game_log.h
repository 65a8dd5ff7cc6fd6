#pragma once
// The move log of the side panel: one entry per move that put a card into action, with the
// cards it targeted, whether they were killed, and the card chosen during the move. Targets,
// effects and choices only ever go to the newest entry, and only from that entry's card.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/rules/state/card_instance.h"

namespace qm {

class BattleControllerBase;
class GameInstance;

QM_ENUM(GameLogTargetEffectType, TARGETED = 0, KILLED = 1)

class GameLogEntryTarget {
  public:
    std::int64_t ownerId = 0;
    bool hiddenForOpponent = false;
    std::int32_t slot = 0;
    CardInstancePtr card;
    GameLogTargetEffectType effectType = GameLogTargetEffectType::TARGETED;

    GameLogEntryTarget() = default;
    GameLogEntryTarget(const CardSlot& cardSlot, const GameInstance& gameInstance);

    bool isPlayer() const;
    // Champions first, then by slot index.
    int CompareTo(const GameLogEntryTarget& other) const;

    template <class V>
    void fields(V& v) {
        v("ownerId", ownerId);
        v("hiddenForOpponent", hiddenForOpponent);
        v("slot", slot);
        v("card", card);
        v("effectType", effectType);
    }
};

template <>
struct CopyConstructs<GameLogEntryTarget> : std::true_type {};

class GameLogEntry {
  public:
    CardInstancePtr card;
    std::int32_t slot = 0;
    bool playerMove = false;
    CardInstancePtr selectedCard;
    std::vector<GameLogEntryTarget> targets;

    // False for a missing or empty slot and for a card already listed; otherwise adds it.
    bool addTarget(const CardSlot* targetSlot, const GameInstance& gameInstance);
    bool setEffect(const CardInstance& cardInstance, GameLogTargetEffectType effectType);
    void SetSelectedCard(CardInstancePtr chosen) { selectedCard = std::move(chosen); }
    bool isSameCard(const GameLogEntry& other) const;

    template <class V>
    void fields(V& v) {
        v("card", card);
        v("slot", slot);
        v("playerMove", playerMove);
        v("selectedCard", selectedCard);
        v("targets", targets);
    }
};

template <>
struct CopyConstructs<GameLogEntry> : std::true_type {};

class GameLog {
  public:
    std::vector<std::shared_ptr<GameLogEntry>> logs;
    std::shared_ptr<GameLogEntry> lastMove;

    void addMove(BattleControllerBase& battleController, const CardInstance& cardInstance,
                 const CardSlot& slot, bool playerSlot);
    std::shared_ptr<GameLogEntry> findEntry(std::string_view sourceId) const;
    void addTarget(BattleControllerBase& battleController, const AbilityInstance& abilityInstance,
                   const CardSlot* targetSlot, bool forceAdd);
    static bool ShouldSkipTarget(const AbilityInstance& abilityInstance,
                                 const CardSlot* targetSlot);
    void addEffect(BattleControllerBase& battleController, std::string_view sourceId,
                   const CardInstance& target, GameLogTargetEffectType effectType);
    void addSelectedCard(BattleControllerBase& battleController, std::string_view sourceId,
                         CardInstancePtr cardInstance);

    template <class V>
    void fields(V& v) {
        v("logs", logs);
        v("lastMove", lastMove);
    }
};

}  // namespace qm
