/*
 * Checks the first battle's move rules against a board built for them. FirstBattle sets up what
 * the validator consults: card names, the opponent's champion name, the stored battle info, the
 * tutorial flag on the game state and the static active flag. Tests then set the turn, in one case
 * also move cards, and call the validators. The last test breaks one of these conditions at a time
 * and expects the rules to stop applying.
 */
#include "tutorial/battles/tutorial_move_validator.h"

#include <gtest/gtest.h>

#include <map>

#include "battle/rules/state/game_user.h"
#include "tutorial/battles/tutorial_battle_fixture.h"
#include "tutorial/tutorial_manager.h"

namespace qm::tutorialtest {
namespace {

Json ally() { return {{"card", "ally_imp"}}; }
Json spell() { return {{"card", "spell_bolt"}}; }

// A battle whose opponent's champion is `enemy`: side a (the player, challenger) holds the Bog
// Lizard, Hoplite, Mastodon and Infuse in hand slots 0 to 3, another ally in 4, and the Mastodon
// on its field in slot 4 unless `mastodonInHand`.
struct FirstBattle {
    explicit FirstBattle(const std::string& enemy, bool withMastodonOnField = false)
        : battle(spec(withMastodonOnField)) {
        renameCard(*battle.board.b->champion(), enemy);
        // The hand is built from the same ally and spell cards; the validator goes by name, so
        // renaming is enough to give them their roles.
        const std::map<std::string, std::string> names = {
            {"aH0", "Bog Lizard"}, {"aH1", "Hoplite"}, {"aH2", "Mastodon"}, {"aH3", "Infuse"}};
        for (const auto& [slot, name] : names)
            renameCard(*battle.board.slot(slot)->card, name);
        // This is a second Mastodon: the one in hand slot 2 is there in both setups.
        if (withMastodonOnField)
            renameCard(*battle.board.slot("aF4")->card, "Mastodon");
        storeBattleInfo(1001);
        battle.board.battle->tutorial = true;
        TutorialManager::active = true;
    }
    // The flag is static and would otherwise stay set for the tests that follow.
    ~FirstBattle() { TutorialManager::active = false; }

    static Json spec(bool mastodonOnField) {
        Json a = {{"hand", {{"0", ally()}, {"1", ally()}, {"2", ally()}, {"3", spell()},
                            {"4", ally()}}}};
        if (mastodonOnField)
            a["field"] = {{"4", ally()}};
        return {{"a", a}};
    }
    GameInstance& game() { return *battle.board.battle; }
    CardInstance& hand(int i) { return *battle.board.slot("aH" + std::to_string(i))->card; }
    CardSlot& field(int i) { return *battle.board.slot("aF" + std::to_string(i)); }
    void play(int handSlot, int fieldSlot) {
        // Places the card directly, without asking the validator, then empties the hand slot so
        // that the card is not found in both places.
        game().AddCardToSlot(battle.board.slot("aH" + std::to_string(handSlot))->card,
                             game().getSlotSlotType(battle.board.a), fieldSlot);
        battle.board.slot("aH" + std::to_string(handSlot))->card = nullptr;
    }

    TutorialBoard battle;
};

TEST(TutorialMoveValidator, TheFirstBattleTakesEachAllyOnlyWhereAndWhenTheScriptSays) {
    struct Case {
        const char* name;
        int hand;
        int slot;
        int turn;
        bool accepted;
    };
    const Case cases[] = {
        {"Bog Lizard into 3 on turn 2", 0, 3, 2, true},
        {"Bog Lizard into 2 on turn 2", 0, 2, 2, false},
        {"Bog Lizard into 3 on turn 4", 0, 3, 4, false},
        {"Hoplite into 2 on turn 4", 1, 2, 4, true},
        {"Hoplite into 2 on turn 2", 1, 2, 2, false},
        {"Hoplite into 3 on turn 4", 1, 3, 4, false},
        {"Mastodon into 4 on turn 6", 2, 4, 6, true},
        {"Mastodon into 4 on turn 4", 2, 4, 4, false},
        {"Mastodon into 5 on turn 6", 2, 5, 6, false},
        {"any other ally anywhere", 4, 1, 3, true},
    };
    // One battle serves the whole table: the validator takes const references and moves nothing,
    // so only the turn changes between cases.
    FirstBattle battle("Pixie Queen");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle.game().actualTurn = c.turn;
        EXPECT_EQ(TutorialMoveValidator::validateSummonMinion(battle.hand(c.hand),
                                                              battle.field(c.slot), battle.game()),
                  c.accepted);
    }
}

TEST(TutorialMoveValidator, TheSorceryGoesOnlyOntoTheMastodonInFourOnTurnEight) {
    struct Case {
        const char* name;
        bool mastodonOnField;
        int slot;
        int turn;
        bool accepted;
    };
    // Each refusal breaks one condition: the turn, the card in the slot, or the slot. In the last
    // row the Mastodon does stand in 4, but the target is 3.
    const Case cases[] = {
        {"onto the Mastodon on turn 8", true, 4, 8, true},
        {"onto the Mastodon on turn 6", true, 4, 6, false},
        {"onto an empty slot 4", false, 4, 8, false},
        {"onto another slot", true, 3, 8, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew per case because the Mastodon's presence on the field is chosen at
        // construction.
        FirstBattle battle("Pixie Queen", c.mastodonOnField);
        battle.game().actualTurn = c.turn;
        EXPECT_EQ(TutorialMoveValidator::validateCastSorcery(battle.hand(3), battle.field(c.slot),
                                                             battle.game()),
                  c.accepted);
    }
}

TEST(TutorialMoveValidator, TheAttackWaitsForThatTurnsCard) {
    // Shared by all cases, and the table's order matters: cards played in one row stay on the
    // field for the next. The Mastodon starts in hand, so turn 6 is refused until it is played.
    FirstBattle battle("Pixie Queen");
    struct Case {
        const char* name;
        int turn;
        std::function<void()> before;
        bool allowed;
    };
    const Case cases[] = {
        {"turn 1: allowed", 1, [] {}, true},
        {"turn 2 before the Bog Lizard", 2, [] {}, false},
        {"turn 2 with it on the field", 2, [&] { battle.play(0, 3); }, true},
        {"turn 4 before the Hoplite", 4, [] {}, false},
        {"turn 4 with it", 4, [&] { battle.play(1, 2); }, true},
        {"turn 6 before the Mastodon", 6, [] {}, false},
        {"turn 6 with it", 6, [&] { battle.play(2, 4); }, true},
        {"turn 7: allowed", 7, [] {}, true},
        {"turn 8 with Infuse in hand", 8, [] {}, false},
        {"turn 8 once it left the hand", 8,
         [&] { battle.battle.board.slot("aH3")->card = nullptr; }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        battle.game().actualTurn = c.turn;
        c.before();
        EXPECT_EQ(TutorialMoveValidator::validateAttack(battle.game()), c.allowed);
    }
}

TEST(TutorialMoveValidator, OutsideTheFirstBattleEveryCheckPasses) {
    struct Case {
        const char* name;
        const char* enemy;
        std::function<void(FirstBattle&)> change;
    };
    // The change runs after the constructor has set everything up for the first battle, so a row
    // undoes just the condition it names; the "Highwaymen" row differs through the champion's name
    // alone.
    const Case cases[] = {
        {"against the Highwaymen", "Highwaymen", [](FirstBattle&) {}},
        {"tutorial inactive", "Pixie Queen", [](FirstBattle&) { TutorialManager::active = false; }},
        {"no tutorial battle state", "Pixie Queen",
         [](FirstBattle& b) { b.game().tutorial = false; }},
        {"a campaign mission", "Pixie Queen", [](FirstBattle&) { storeBattleInfo(1, false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FirstBattle battle(c.enemy, true);
        c.change(battle);
        // On turn 2 each of the moves below would be refused in the first battle: the Hoplite
        // belongs to turn 4, the sorcery to slot 4 on turn 8, and the attack needs the Bog Lizard,
        // which is still in hand. A pass therefore shows that the early return was taken.
        battle.game().actualTurn = 2;
        EXPECT_FALSE(TutorialMoveValidator::isTutorialBattleAgainstPixieQueen(battle.game()));
        EXPECT_TRUE(TutorialMoveValidator::validateSummonMinion(battle.hand(1), battle.field(2),
                                                                battle.game()));
        EXPECT_TRUE(TutorialMoveValidator::validateCastSorcery(battle.hand(3), battle.field(1),
                                                               battle.game()));
        EXPECT_TRUE(TutorialMoveValidator::validateAttack(battle.game()));
    }
}

}  // namespace
}  // namespace qm::tutorialtest
