/*
 * Checks ConsiderTraining from the outside: a board with two allies, a request that names the
 * target slots, and a list of named trainings from which one must be selected. The models are set
 * by hand so that the rule values are known, and the expected winner follows from their totals.
 * The cases cover sums over targets, ties, names without a rule, champion rules counted per
 * target, and an empty target slot.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/game_user.h"
#include "battle/rules/state/select_card_resolver.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using fixture::AIBattle;

CardList offered(const std::vector<const char*>& names) {
    return fixture::namedCards(names, "t");
}

struct TrainingBoard : AIBattle {
    TrainingBoard()
        : AIBattle(Json{
              {"a", {{"field", {{"1", {{"card", "ally_imp"}}}, {"2", {{"card", "ally_imp"}}}}}}}}) {
    }

    // Stores the request on side a, where ConsiderTraining reads the targets, so it must be called
    // before choose.
    void targets(const std::vector<const char*>& slots) {
        auto resolver = std::make_shared<SelectCardResolver>();
        resolver->type = SelectCardResolverType::PLAY;
        resolver->templateName = AbilityTemplateName::TRAIN;
        for (const char* slot : slots)
            resolver->targetSlots.push_back(board.slot(slot));
        board.a->selectCardResolver = resolver;
    }
    // Returns the name with its position, so that two trainings of the same name can be told apart
    // in the tie case. The card is found by identity, not by name.
    std::string choose(const std::vector<const char*>& names) {
        const CardList cards = offered(names);
        const GameMessagePtr move = ai.ConsiderTraining(cards);
        EXPECT_EQ(move->messageType, GameMessageType::SELECT_SPELL);
        EXPECT_EQ(move->slot, board.slot("aF0"));
        for (std::size_t i = 0; i < cards.size(); ++i)
            if (move->cardInstance == cards[i])
                return std::string(names[i]) + "#" + std::to_string(i);
        return "none";
    }
};

TEST(AITraining, TheTrainingWithTheHighestTotalOverTheTargetsIsSelected) {
    // aF1: reach, not lethal, not hit: "Heroism" 24, "Tough" 7.
    // aF2: lethal, hit and surviving: "Heroism" 0, "Tough" 10.
    struct Case {
        const char* name;
        std::vector<const char*> targets;
        std::vector<const char*> trainings;
        const char* expected;
        bool untouchable = false;  // aF2 also has protect and invulnerable
    };
    const std::vector<Case> cases = {
        {"one target", {"aF2"}, {"Heroism", "Tough"}, "Tough#1"},
        {"the values add up over the targets", {"aF1", "aF2"}, {"Tough", "Heroism"}, "Heroism#1"},
        {"equal totals: the first", {"aF2"}, {"Tough", "Tough"}, "Tough#0"},
        {"no rule adds 0", {"aF2"}, {"Hex", "Tough"}, "Tough#1"},
        {"nothing on offer scores: the first", {"aF2"}, {"Hex", "Heroism"}, "Hex#0"},
        {"guarding with protect and invulnerable tops everything",
         {"aF1", "aF2"},
         {"Heroism", "Guard", "Tough"},
         "Guard#1",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TrainingBoard battle;
        battle.model("aF0");
        AIAttacker& reach = battle.model("aF1");
        reach.reach = true;
        AIAttacker& lethal = battle.model("aF2");
        lethal.lethal = true;
        lethal.willBeDamaged = 2;
        lethal.scratchHealth = 3;
        // Both flags are needed for the 1007 points of "Guard"; invulnerable also brings "Tough"
        // on aF2 down to 0.
        lethal.protect = c.untouchable;
        lethal.invulnerable = c.untouchable;
        battle.targets(c.targets);
        EXPECT_EQ(battle.choose(c.trainings), c.expected);
    }
}

TEST(AITraining, RulesOnTheOwnChampionCountOncePerTarget) {
    // "Heroism" on the two targets: 24 (reach) + 17 (reach, lethal) = 41. "Mark of the Striker"
    // reads the own champion only and still counts for each target.
    TrainingBoard battle;
    const std::int32_t striker = battle.ai.GainPowerScore(battle.model("aF0"), 1);
    // Both bounds are needed for the test to prove anything: one count must lose to 41 and two
    // must win. If the score of the champion moves out of this range, the test stops here instead
    // of passing for the wrong reason.
    ASSERT_LT(striker, 41);
    ASSERT_GT(2 * striker, 41);
    battle.model("aF1").reach = true;
    AIAttacker& second = battle.model("aF2");
    second.reach = true;
    second.lethal = true;
    battle.targets({"aF1", "aF2"});
    EXPECT_EQ(battle.choose({"Heroism", "Mark of the Striker"}), "Mark of the Striker#1");
}

TEST(AITraining, AnEmptyTargetSlotIsLoggedAndAddsNothing) {
    TrainingBoard battle;
    battle.model("aF1").reach = true;
    // The empty slot comes first, so the result also shows that the loop goes on to aF1, where
    // "Heroism" has 24 against 7.
    battle.targets({"aF3", "aF1"});
    engine::LogCapture log;
    EXPECT_EQ(battle.choose({"Tough", "Heroism"}), "Heroism#1");
    EXPECT_TRUE(log.contains("A training target slot holds a card"));
}

}  // namespace
}  // namespace qm
