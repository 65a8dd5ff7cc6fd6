#pragma once
// Computer-player tests' battle: an AIPlayer on the controller battle fixture (the sample board
// driven by the real controller on the headless screen), its per-move sides set to the side of
// turn ("a"). Board models can be made by hand for a card and their fields set directly.
#include <memory>
#include <string>
#include <vector>

#include "battle/flow/commands/controller_battle_fixture.h"
#include "battle/opponent/ai_attacker.h"
#include "battle/opponent/ai_player.h"
#include "core/content/json_table_source.h"
#include "core/content/json_tools.h"

namespace qm::fixture {

// Adds a content list (such as "ChampionAscension") beside the sample board's lists.
inline void addContentList(const std::string& name, const std::string& text) {
    auto table = std::make_shared<JsonTableSource>();
    for (const char* list : {"Ally", "Spell", "Champion", "Equipment", "Relic", "BattleConfig"})
        if (auto existing = JsonTools::getJsonsText(list))
            table->texts[list] = *existing;
    table->texts[name] = text;
    JsonTools::setEntrySource(table);
}

// Gives one card a definition of its own under another name (the valuations key on names).
inline void renameCard(CardInstance& card, const std::string& name) {
    card.card = card.card->cloneForBattle();
    card.card->name = name;
}

// Cards of one kind under the given names, with ids prefix0, prefix1, ...
inline std::vector<CardInstancePtr> namedCards(const std::vector<const char*>& names,
                                               const std::string& prefix,
                                               const char* kind = "spell_bolt") {
    std::vector<CardInstancePtr> cards;
    for (const char* name : names) {
        auto card = makeCard({{"card", kind}}, prefix + std::to_string(cards.size()));
        renameCard(*card, name);
        cards.push_back(card);
    }
    return cards;
}

struct AIBattle : ControllerBattle {
    AIPlayer ai{controller};

    explicit AIBattle(const Json& spec) : ControllerBattle(spec) { ai.InitializePerMove(); }

    std::shared_ptr<GameUser> sharedSide(const GameUser* side) const {
        return side == board.battle->challenger.get() ? board.battle->challenger
                                                      : board.battle->challenged;
    }

    // A model (fields at their defaults) for the card in a field slot, entered into the board
    // model; `friendly` when the slot belongs to the side being played.
    AIAttacker& model(const std::string& slotId) {
        const CardSlotPtr slot = board.slot(slotId);
        auto card = std::dynamic_pointer_cast<CardInstanceAttack>(slot->card);
        if (!card)
            throw std::invalid_argument("fixture: no fighting card in " + slotId);
        auto entry = std::make_shared<AIAttacker>();
        entry->cardInstance = card;
        GameUser* owner = board.ownerOf(slotId);
        entry->owner = sharedSide(owner);
        entry->friendly = owner == ai.playerOfTurn;
        entry->isChampion = card->isChampion();
        ai.A[card.get()] = entry;
        return *entry;
    }
};

}  // namespace qm::fixture
