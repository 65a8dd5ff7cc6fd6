#pragma once
// The battle signature: one 64-bit hash of every executed move's result, as its frame carries it
// with its random values, and of the final state through the record mapping's field lists. It is
// the same for the same battle on every machine and build and on both ends of a server battle,
// and pacing never changes it: what each client keeps for itself (condition caches, the moments
// it ran abilities, whether it made the move, the content records a card looked up on first
// use), the results' timers and what a result frame does not carry back (the game id, the
// destination) are left out. The simulator, the replay check, server battles, the network check
// and the battle screen's equivalence check all hash through this class.
//
//   BattleSignature signature;
//   for (const auto& result : executedResults) signature.addResult(result);
//   signature.addFinalState(battle);
//   signature.value();
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "core/content/record_mapping.h"

namespace qm {

class GameInstance;
class GameMessageResult;

class BattleSignature {
  public:
    // Keys of the battle state that each client keeps for itself, at any depth; the replay
    // check does not compare them either. A card's long descriptions and its owner's translated
    // name are texts in that client's language.
    static constexpr std::array<std::string_view, 6> OWN_TO_EACH_CLIENT = {
        "conditionVerifier", "lastExecutionTime", "executesFromUserAction",
        "abilityDescriptionLongSatinized", "descriptionLong", "ownerNameTranslated"};
    static bool ownToEachClient(std::string_view key);
    // Every key the signature leaves out: those, and the content records a card looks up on
    // first use and keeps (which ones a client holds says which checks it ran).
    static constexpr std::array<std::string_view, 8> LEFT_OUT = {
        "conditionVerifier", "lastExecutionTime", "executesFromUserAction",
        "abilityDescriptionLongSatinized", "descriptionLong", "ownerNameTranslated",
        "_refEquipment", "_referencedEquipment"};

    void addResult(const GameMessageResult& result);
    void addFinalState(const GameInstance& battle);
    std::uint64_t value() const { return hash_.value(); }

    // The signature of a whole battle.
    static std::uint64_t of(const std::vector<GameMessageResult>& results,
                            const GameInstance& finalState);

  private:
    RecordHash hash_{LEFT_OUT};
};

}  // namespace qm
