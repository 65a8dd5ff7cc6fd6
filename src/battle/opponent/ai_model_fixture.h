#pragma once
// Test helper: board models of the cards of a small JSON board (rules_fixture.h), with abilities
// given to the cards and blood abilities granted to a side's champion.
#include <memory>
#include <string>

#include "battle/flow/rules_fixture.h"
#include "battle/opponent/ai_attacker.h"
#include "core/content/card_services.h"
#include "core/content/champion.h"
#include "core/content/user_equipment.h"

namespace qm::fixture {

// Champions may use every blood ability they hold, whatever their level.
inline void unlockAllBloodAbilities() {
    struct AllUnlocked : AscensionService {
        std::optional<int> bloodAbilitiesAtLevel(int) const override { return 9; }
    };
    CardServices::setAscension(std::make_shared<AllUnlocked>());
}

// The side's champion holds exactly this blood ability, unlocked at every level.
inline void grantBloodAbility(GameUser& side, const std::string& name) {
    unlockAllBloodAbilities();
    auto champion = side.champion();
    auto own = std::dynamic_pointer_cast<Champion>(champion->card->cloneForBattle());
    auto entry = std::make_shared<UserEquipment>();
    entry->reference = std::make_shared<EquipmentReference>();
    entry->reference->name = name;
    own->equipments = {entry};
    champion->card = own;
}

struct ModelBoard {
    Board board;

    // Field cards without a rarity become common; champions may use all their blood abilities.
    explicit ModelBoard(const Json& spec) : board(makeBoard(spec)) {
        unlockAllBloodAbilities();
        for (GameUser* side : {board.a, board.b})
            for (const CardSlotPtr& slot : side->slots)
                if (slot && slot->card && slot->card->card && slot->card->card->rarity.empty())
                    slot->card->card->rarity = "COMMON";
    }

    std::shared_ptr<CardInstanceAttack> card(const std::string& slotId) const {
        auto c = std::dynamic_pointer_cast<CardInstanceAttack>(board.slot(slotId)->card);
        if (!c)
            throw std::invalid_argument("fixture: no fighting card in " + slotId);
        return c;
    }
    // The card's own copy of its definition.
    Card& definition(const std::string& slotId) const { return *card(slotId)->card; }
    std::shared_ptr<GameUser> sideOf(const std::string& slotId) const {
        return slotId.front() == 'b' ? board.battle->challenged : board.battle->challenger;
    }

    // An ability on the card in `slotId`; put there by the card in `from` (attached) when given.
    AbilityInstancePtr give(const std::string& slotId, Json ability, const std::string& from = "") {
        for (const char* key : {"duration", "costFrom", "costTo"})
            if (!ability.contains(key))
                ability[key] = key == std::string("duration") ? 1 : 2;
        auto instance = makeAbility(board, ability, from.empty() ? slotId : from, false);
        instance->attached = !from.empty();
        card(slotId)->AddAttachedAbility(instance);
        return instance;
    }

    // Side "a" is the one the computer plays.
    AIAttacker model(const std::string& slotId, bool alreadyPlayed = true) const {
        return AIAttacker(card(slotId), alreadyPlayed, slotId.front() == 'a', sideOf(slotId));
    }

    void grantBloodAbility(const std::string& side, const std::string& name) {
        fixture::grantBloodAbility(*(side == "b" ? board.b : board.a), name);
    }
};

}  // namespace qm::fixture
