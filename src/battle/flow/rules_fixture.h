#pragma once
// Small battle fixtures for rule tests and benchmarks, written as JSON: the cards of each side's
// field, hand and void (by slot index, with fields set by name), the champions' fields, and the
// abilities to run. Sides are "a" (the challenger, whose turn it is) and "b"; slot ids are the
// sample battle's ("aF2" is field slot 2 of side a, "bH0" hand slot 0 of side b).
#include <memory>
#include <stdexcept>
#include <string>

#include "battle/flow/testing/test_battle_context.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/testing/sample_battle.h"
#include "core/content/json_cards_manager.h"
#include "core/content/record_json.h"

namespace qm::fixture {

inline void setFields(CardInstance& card, const Json& values) {
    for (const auto& [key, value] : values.items()) {
        const FieldRef ref = card.fieldRef(key);
        bool ok = false;
        if (value.is_boolean())
            ok = writeBoolField(ref, value.get<bool>());
        else if (value.is_number_integer())
            ok = writeIntField(ref, value.get<std::int64_t>());
        else if (value.is_string())
            ok = writeTextField(ref, value.get<std::string>());
        if (!ok)
            throw std::invalid_argument("fixture: cannot set field " + key);
    }
}

struct Board {
    std::shared_ptr<GameInstance> battle;
    std::unique_ptr<TestBattleContext> ctx;
    GameUser* a = nullptr;
    GameUser* b = nullptr;

    CardSlotPtr slot(const std::string& id) const {
        if (CardSlotPtr s = battle->GetCardSlot(id))
            return s;
        throw std::invalid_argument("fixture: no slot " + id);
    }
    GameUser* side(const std::string& name) const { return name == "b" ? b : a; }
    GameUser* ownerOf(const std::string& slotId) const {
        return battle->GetOwnerOfSlot(*slot(slotId));
    }
    template <class T = CardInstance>
    T& card(const std::string& slotId) const {
        auto* c = dynamic_cast<T*>(slot(slotId)->card.get());
        if (!c)
            throw std::invalid_argument("fixture: no card of that kind in " + slotId);
        return *c;
    }
};

inline CardInstancePtr makeCard(const Json& spec, const std::string& defaultId) {
    const auto definition = JsonCardsManager::getCard(spec.value("card", std::string("ally_imp")));
    if (!definition)
        throw std::invalid_argument("fixture: unknown card");
    CardInstancePtr card =
        CardInstance::BuildCardInstance(spec.value("id", defaultId), *definition, false);
    card->attachedAbilities.clear();  // only the abilities a case gives
    // Cases change one card's definition (its name, mana, rarity): each has a copy of its own.
    if (card->card)
        card->card = card->card->cloneForBattle();
    if (spec.contains("set"))
        setFields(*card, spec["set"]);
    return card;
}

// {"a": {"field": {"2": card}, "hand": {...}, "void": [card...], "pile": [card...], "champion":
// {"set": {...}}},
//  "b": {...}}, a card being {"card": "ally_imp", "id": "x", "set": {"healthCurrent": 3}}.
inline Board makeBoard(const Json& spec) {
    sample::installContent();
    Board board;
    board.battle = sample::buildBattle(sample::gameBody(0));
    if (!board.battle)
        throw std::runtime_error("fixture: sample battle did not build");
    board.battle->turn = Turn::CHALLENGER;
    board.a = board.battle->challenger.get();
    board.b = board.battle->challenged.get();
    for (const std::string name : {"a", "b"}) {
        GameUser* side = board.side(name);
        if (auto champion = side->champion())
            champion->attachedAbilities.clear();
        if (!spec.contains(name))
            continue;
        const Json& s = spec[name];
        if (s.contains("champion") && s["champion"].contains("set"))
            setFields(*side->champion(), s["champion"]["set"]);
        const auto place = [&](const char* zone, SlotType type, const char* letter) {
            if (!s.contains(zone))
                return;
            for (const auto& [index, cardSpec] : s[zone].items()) {
                const std::string slotId = name + letter + index;
                board.battle->AddCardToSlot(makeCard(cardSpec, slotId + "c"), type,
                                            std::stoi(index));
            }
        };
        place("field", board.battle->getSlotSlotType(side), "F");
        place("hand", board.battle->getHandSlotType(side), "H");
        int n = 0;
        for (const char* zone : {"void", "pile"})
            if (s.contains(zone))
                for (const auto& cardSpec : s[zone]) {
                    auto card = makeCard(cardSpec, name + zone + std::to_string(n++));
                    (std::string(zone) == "void" ? side->graveyard : side->pileCards)
                        .push_back(card);
                }
    }
    board.ctx = std::make_unique<TestBattleContext>(board.battle);
    return board;
}

// A fresh instance of the ability, owned by the card in `sourceSlot`; carried by that card when
// `carried` is set.
inline AbilityInstancePtr makeAbility(const Board& board, const Json& abilitySpec,
                                      const std::string& sourceSlot, bool carried = true) {
    auto definition = std::make_shared<Ability>(fromJson<Ability>(abilitySpec));
    auto instance = std::make_shared<AbilityInstance>(definition);
    const CardSlotPtr source = board.slot(sourceSlot);
    if (source->card) {
        instance->setOwner(*source->card);
        if (carried)
            source->card->AddAttachedAbility(instance);
    }
    return instance;
}

}  // namespace qm::fixture
