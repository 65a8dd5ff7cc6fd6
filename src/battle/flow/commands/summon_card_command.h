#pragma once
// The queued summon of an ally: pays its mana and blood, waits for its effects and places it in
// its field slot through the summon action.
#include <memory>
#include <optional>
#include <string>

#include "battle/flow/asset_async_load_operation.h"
#include "battle/flow/battle_command.h"
#include "battle/rules/state/card_instance.h"

namespace qm {

class GameUser;

class SummonCardCommand : public BattleCommand {
  public:
    SummonCardCommand(BattleFlowContext& controller, GameUser* gameUser,
                      CardInstancePtr summonedCard, CardSlotPtr slot, bool takeMana,
                      CardSlotPtr secondarySlot, bool summonedByUser);

    void Execute() override;
    std::string ToString() const override;

    // Whether the side's champion can pay the card's mana and blood; logs the refusal.
    static bool canPayFor(const GameUser* gameUser, const CardInstance& card);

    GameUser* gameUser;
    CardInstancePtr card;
    CardSlotPtr cardSlot;
    CardSlotPtr secondarySlot;
    bool takeMana;
    bool summonedByUser;
    bool forceExecutePlayTime = false;  // not read
    // The loading of the card's effects, waited for before the card is placed.
    std::shared_ptr<AssetAsyncLoadOperation> asyncOperation;
    // The view of the card this summon consumes (by instance id), or none.
    std::optional<std::string> consumedCardView;
};

}  // namespace qm
