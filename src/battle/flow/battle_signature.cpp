#include "battle/flow/battle_signature.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "battle/flow/messages/game_message.h"
#include "battle/rules/state/game_instance.h"

namespace qm {
namespace {

template <class T>
void hashList(RecordHash& hash, std::string_view key, const std::shared_ptr<std::vector<T>>& list) {
    // As the frame: an unset list and an empty one are both left out.
    if (!list || list->empty())
        return;
    hash.text(key);
    hashRecord(*list, hash);
}

}  // namespace

bool BattleSignature::ownToEachClient(std::string_view key) {
    return std::find(OWN_TO_EACH_CLIENT.begin(), OWN_TO_EACH_CLIENT.end(), key) !=
           OWN_TO_EACH_CLIENT.end();
}

void BattleSignature::addResult(const GameMessageResult& result) {
    // What a result frame carries back, in its order: no game id, destination or timers.
    hash_.text("gameMessageResult");
    hash_.text("code");
    hash_.bits(static_cast<std::int64_t>(result.code));
    if (!result.gameMessageData.tree().is_null()) {
        hash_.text("gameMessage");
        hash_.json(result.gameMessageData);
    }
    if (!result.isSuccess() || result.sequenceNumber < 1)
        return;
    hash_.text("sequenceNumber");
    hash_.bits(static_cast<std::int64_t>(result.sequenceNumber));
    hashList(hash_, "rngInt", result.rngInt);
    hashList(hash_, "rngDouble", result.rngDouble);
    hashList(hash_, "uuids", result.uuids);
}

void BattleSignature::addFinalState(const GameInstance& battle) {
    hash_.text("state");
    // Card and ability definitions, shared by many instances, are unchanged while hashed.
    const RecordHash::DefinitionScope once(hash_);
    hashRecord(battle, hash_);
}

std::uint64_t BattleSignature::of(const std::vector<GameMessageResult>& results,
                                  const GameInstance& finalState) {
    BattleSignature signature;
    for (const auto& result : results)
        signature.addResult(result);
    signature.addFinalState(finalState);
    return signature.value();
}

}  // namespace qm
