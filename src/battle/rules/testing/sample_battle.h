/*
 * Builds test data in layers: installContent publishes a small card catalogue, gameBody describes
 * a battle that refers to those cards by id, and buildBattle turns the description into a
 * GameInstance. midGameBattle then changes such an instance by hand to reach a busier state. The
 * layers are tied together by plain string ids, so renaming a card means changing both the
 * catalogue and the bodies. Call installContent before midGameBattle, which looks a card up and
 * dereferences the result unchecked.
 */
#pragma once
// Sample content and battles for the rules' tests and benchmarks: a few cards of every kind, a
// "game" body for two sides, and a mid-game battle with full fields and hands.
#include <memory>
#include <string>

#include "battle/rules/state/battle_controller_base.h"
#include "battle/rules/state/battle_view_sink.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_instance_data.h"
#include "core/content/card_services.h"
#include "core/content/json_cards_manager.h"
#include "core/content/json_table_source.h"
#include "core/content/record_json.h"
#include "core/services/data_store.h"

namespace qm::sample {

// Pastes its arguments into the JSON text unescaped, so they must not contain quotes or
// backslashes. `extra` lands just before the closing brace and has to begin with a comma, as the
// "attachable" member of Guard does.
inline std::string ability(const std::string& name, const std::string& templateName,
                           const std::string& time, const std::string& area,
                           const std::string& extra = "") {
    return R"({"name":")" + name + R"(","templateName":")" + templateName +
           R"(","executionTime":")" + time +
           R"(","duration":1,"costFrom":2,"costTo":2,"target":{"objects":["ALLY","CHAMPION"],"affiliation":"ENEMY",)" +
           R"("targetArea":")" + area +
           R"(","conditions":[{"specification":["Loyal"],"condition":"DOES_NOT_CONTAIN"}]})" +
           extra + "}";
}

// Serves the sample lists; clears the catalogue and the session store first.
inline void installContent() {
    // The resets act on state shared through static calls, so installing the content also affects
    // other code in the same process. They come before the new source is set, and that happens
    // only once all the lists are filled.
    JsonTools::resetForTests();
    DataStore::session().clear();
    JsonCardsManager::clearCachedJsons();
    CardServices::restoreDefaults();
    auto table = std::make_shared<JsonTableSource>();
    const std::string strike = ability("Strike", "DAMAGE", "CREATE", "SINGLE");
    const std::string heal = ability("Mend", "HEAL", "BEGIN_TURN", "ALL");
    const std::string shield =
        ability("Guard", "SHIELD", "CREATE", "SINGLE", R"(,"attachable":{"time":"CREATE"})");
    // The condition built into each ability names "Loyal", which the Imp carries and the Ogre does
    // not, so the two allies give it different input.
    table->texts["Ally"] =
        R"([{"idString":"ally_imp","name":"Imp","cardType":"ALLY","mana":1,"health":5,"strength":2,"specification":"Loyal","abilities":[)" +
        strike + "," + heal + R"(]},)" +
        R"({"idString":"ally_ogre","name":"Ogre","cardType":"ALLY","mana":4,"health":8,"strength":4,"specification":"Vast","abilities":[)" +
        shield + R"(]}])";
    table->texts["Spell"] =
        R"([{"idString":"spell_bolt","name":"Bolt","cardType":"SPELL","mana":2,"abilities":[)" +
        strike + R"(]}])";
    // The equipment references must match the ids in the Equipment list below; sideBody uses the
    // same two ids for the champion it describes.
    table->texts["Champion"] =
        R"([{"idString":"champ_hero","name":"Hero","nameKey":"Hero","cardType":"CHAMPION","mana":3,"blood":1,"health":30,"strength":1,"abilities":[)" +
        heal +
        R"(],"equipments":[{"id":"ue1","reference":{"id":"eq_strike","name":"Blood Strike"}},)" +
        R"({"id":"ue2","reference":{"id":"eq_ward","name":"Ward"}}]}])";
    table->texts["Equipment"] =
        R"([{"idString":"eq_strike","name":"Blood Strike","cardType":"EQUIPMENT","blood":2,"abilities":[)" +
        strike +
        R"(]},{"idString":"eq_ward","name":"Ward","cardType":"EQUIPMENT","blood":1,"passive":true,"abilities":[)" +
        shield + R"(]}])";
    // The pair differs in the passive flag and in execution time: the Amulet is passive with a
    // BEGIN_TURN ability, the Horn has a CREATE one.
    table->texts["Relic"] =
        R"([{"idString":"relic_amulet","name":"Amulet","cardType":"RELIC","mana":2,"durability":3,"passive":true,"abilities":[)" +
        heal +
        R"(]},{"idString":"relic_horn","name":"Horn","cardType":"RELIC","mana":1,"durability":2,"abilities":[)" +
        strike + R"(]}])";
    // gameBody names this id in its "config" entry.
    table->texts["BattleConfig"] =
        R"([{"idString":"cfg_default","name":"Default","retaliate":true}])";
    JsonTools::setEntrySource(table);
}

// One side of a "game" body: slot ids prefixed with `p`, a pile of `pileSize` cards.
inline Json sideBody(const std::string& p, long long userId, int pileSize) {
    const auto ids = [&p](const std::string& kind, int count) {
        Json list = Json::array();
        for (int i = 0; i < count; ++i)
            list.push_back(p + kind + std::to_string(i));
        return list;
    };
    // Starting from an explicit array makes a pile of size 0 an empty list and not a JSON null.
    Json pile = Json::array();
    static const char* cards[] = {"ally_imp", "ally_ogre", "spell_bolt"};
    // Cycles through the three cards, so the default pile of 6 is Imp, Ogre, Bolt, Imp, Ogre,
    // Bolt.
    for (int i = 0; i < pileSize; ++i)
        pile.push_back(
            {{"id", cards[i % 3]}, {"instanceId", p + "card" + std::to_string(i)}, {"name", "x"}});
    // The champion has one unlocked and one locked equipment, which covers both outcomes of the
    // locked check in TargetResolver::GetValidTargets.
    return {{"user", {{"id", userId}, {"nickname", "bmljaw=="}}},
            {"pileCards", pile},
            {"slots", ids("F", 7)},
            {"cardsInHand", ids("H", 8)},
            {"revealedSlots", ids("R", 3)},
            {"equipmentSlots", ids("E", 3)},
            {"relicSlots", ids("X", 2)},
            {"lastKilled", p + "K"},
            {"lastPlayed", p + "P"},
            {"lastSummoned", p + "S"},
            {"lastConsumed", p + "C"},
            {"cardBackId", "back"},
            {"champion",
             {{"id", "champ_hero"},
              {"instanceId", p + "hero"},
              {"level", 3},
              {"strength", 2},
              {"health", 30},
              {"rankPoints", 40},
              {"equipments",
               {{{"id", "eq_strike"}, {"instanceId", p + "eq0"}, {"locked", false}},
                {{"id", "eq_ward"}, {"instanceId", p + "eq1"}, {"locked", true}}}},
              {"relics",
               {{{"id", "relic_amulet"}, {"instanceId", p + "relic0"}},
                {{"id", "relic_horn"}, {"instanceId", p + "relic1"}}}}}}};
}

// Both sides get piles of equal size. The default of 6 is too small for the dealing done in
// midGameBattle, which takes 14 cards from each pile.
inline Json gameBody(int pileSize = 6) {
    return {{"id", "game-1"},
            {"battleId", 77},
            {"gameId", 9},
            {"challenger", sideBody("a", 123, pileSize)},
            {"challenged", sideBody("b", -5, pileSize)},
            {"initialTurn", "CHALLENGED"},
            {"battleType", "SOLO"},
            {"config", {{"id", "cfg_default"}}},
            {"winnerReward", {{"xp", 10}}}};
}

// The result can be null, so callers should check it as midGameBattle does.
inline std::shared_ptr<GameInstance> buildBattle(const Json& body) {
    return GameInstance::FromData(fromJson<GameInstanceData>(body));
}

// A battle some turns in: both fields full, 8 cards in each hand, 20 in each pile, cards in the
// void and limbo, attached copies, last-attack links and log entries.
inline std::shared_ptr<GameInstance> midGameBattle() {
    // 34 cards less 6 for the field and 8 for the hand leaves 20 in each pile. Calling front() on
    // an empty pile is undefined, so raise this number along with the loops below.
    auto battle = buildBattle(gameBody(34));
    if (!battle)
        return nullptr;
    // The view and controller exist only to serve the log calls below. The view is declared first
    // so that it outlives the controller that points to it.
    HeadlessBattleView view;
    BattleControllerBase controller;
    controller.gameInstance = battle;
    controller.battleView = &view;
    battle->actualTurn = 7;
    battle->turn = Turn::CHALLENGER;
    for (GameUser* side : {battle->challenger.get(), battle->challenged.get()}) {
        const SlotType fieldType = battle->getSlotSlotType(side);
        const SlotType handType = battle->getHandSlotType(side);
        // Slot 0 is left as it was; the loop fills indexes 1 to 6 of the seven field slots.
        for (int i = 1; i < 7; ++i) {
            // The pointer is copied out before the erase, which keeps the card alive once the pile
            // lets go of its own.
            auto card = side->pileCards.front();
            side->pileCards.erase(side->pileCards.begin());
            battle->AddCardToSlot(card, fieldType, i);
            // Cards that are not a CardInstanceAttack keep their state. For the others, those in
            // slots 2, 4 and 6 are frozen.
            if (auto* fighter = dynamic_cast<CardInstanceAttack*>(card.get())) {
                fighter->healthCurrent -= 1;
                fighter->frozen = i % 2 == 0;
                // Links to the opposing slot and not to a card: during the challenger's pass this
                // loop has not yet dealt any cards to the other side.
                fighter->lastAttackSlot.set(
                    battle->GetEnemy(side)->slots[static_cast<std::size_t>(i)]);
            }
            // front() needs a non-empty list, hence the check. Slot 1 is already filled when i is
            // 1, because AddCardToSlot has run by then.
            if (!card->attachedAbilities.empty())
                card->AddAttachedAbility(
                    card->attachedAbilities.front()->cloneToAttach(side->slots[1].get()));
        }
        for (int i = 0; i < 8; ++i) {
            auto card = side->pileCards.front();
            side->pileCards.erase(side->pileCards.begin());
            battle->AddCardToSlot(card, handType, i);
        }
        // The instance id comes from the user id, giving "123dead" and "-5dead", so the two dead
        // cards stay distinct.
        side->graveyard.push_back(CardInstance::BuildCardInstance(
            side->user ? std::to_string(side->userId()) + "dead" : "dead",
            *JsonCardsManager::getCard("ally_imp"), true));
        // Limbo gets a clone, while the last-killed entry is set from the very card in the
        // graveyard; both lines rely on the push just above.
        side->limbo.push_back({side->graveyard.back()->Clone(), "reborn"});
        side->setLastKilled(side->graveyard.back());
        // Gives SECONDARY_TARGET abilities a candidate in TargetResolver::GetValidTargets.
        side->secondarySlot = side->slots[2];
        // Both log calls dereference the card in slot 1, and the second also takes its first
        // attached ability, so they must follow the field loop, and that card must have at least
        // one such ability.
        battle->log.addMove(controller, *side->slots[1]->card, *side->slots[1], side->isPlayer());
        battle->log.addTarget(controller, *side->slots[1]->card->attachedAbilities.front(),
                              battle->GetEnemy(side)->slots[3].get(), false);
    }
    // Placed after the loop so that both sides have been dealt their field cards by the time this
    // slot is recorded.
    battle->affectedTargets.push_back(battle->challenged->slots[3]);
    return battle;
}

}  // namespace qm::sample
