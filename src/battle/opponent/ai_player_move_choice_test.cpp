/*
 * Tests the move choice by building small battles from JSON, calling Think and checking the
 * message it returns. Most cases use a free sorcery whose score follows from its printed mana and
 * the scaling weight, so the expected outcome can be worked out by hand. The weights are global
 * state, which is why tests that change them hold a Weights object that restores them. Think only
 * proposes a move, so one battle can be asked repeatedly. Where a draw matters, the engine's
 * random generator is seeded just before the call.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/opponent/ai_analysis_fixture.h"
#include "battle/opponent/ai_fixture.h"
#include "battle/opponent/ai_player.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/rules/state/select_card_resolver.h"
#include "core/user/user_champion.h"
#include "engine/random.h"

namespace qm {
namespace {

using fixture::AIBattle;

// Configured weights for one test, put back afterwards. The play bonuses are weighted 0 unless a
// test sets them, so a sorcery scores its scaled price alone.
struct Weights {
    // Copied before the constructor body zeroes the bonuses, so the destructor brings back the
    // whole table, including a scaling set later.
    BonusTable saved = AIConfig::summonBonus;
    Weights() {
        for (BonusEnum e : {BonusEnum::X_PLAY_CARD_BONUS, BonusEnum::X_PLAY_SORCERY_BONUS,
                            BonusEnum::X_PLAY_MINION_BONUS})
            AIConfig::summonBonus[e] = 0;
    }
    ~Weights() { AIConfig::summonBonus = saved; }
    void scaling(int percent) {
        AIConfig::summonBonus[BonusEnum::X_SORCERY_SCALING_PERCENTAGE] = percent;
    }
};

// A sorcery without a rule of its own (its score is its printed mana x 10) that costs nothing
// now; it strikes any enemy that is not "Loyal".
Json freeSorcery() {
    // The zero costs keep the sorcery affordable at any mana, so the mana given to a test changes
    // the threshold and not the right to cast.
    return {{"card", "spell_bolt"}, {"set", {{"manaCost", 0}, {"bloodCost", 0}}}};
}

// Sets the printed mana, which drives the score, and leaves manaCost alone. Sorceries added to the
// hand later are not covered, so call it after the hand is complete.
void nameSorceries(AIBattle& battle, int printedMana) {
    for (const CardSlotPtr& slot : battle.board.a->cardsInHand)
        if (slot->card && slot->card->isSpell()) {
            fixture::renameCard(*slot->card, "Hex Bolt");
            slot->card->card->mana = printedMana;
        }
}

// The hand is keyed by slot number, and mana is the champion's current mana.
Json sideA(const Json& hand, int mana) {
    return {{"hand", hand}, {"champion", {{"set", {{"manaCurrent", mana}}}}}};
}

// Each row pairs a score with a threshold. Printed mana 1 gives 1 x 10 x 80 / 100 = 8, printed
// mana 2 gives 16. With 3 mana the threshold is 0, so 8 is enough. The last two rows keep 8 below
// 15 and let the state of the hand decide.
TEST(AIMoveChoice, ABestCardIsPlayedWhenItReachesTheManaThresholdOrTheHandPresses) {
    struct Case {
        const char* name;
        int mana, printedMana;
        bool fullHand, unaffordableCard;
        bool cast;
    };
    // Score = printed mana x 10 x 80 / 100; threshold = 15 - 5 x mana.
    const std::vector<Case> cases = {
        {"8 below 15 with no mana", 0, 1, false, false, false},
        {"16 reaches 15", 0, 2, false, false, true},
        {"8 below 10 with 1 mana", 1, 1, false, false, false},
        {"16 above 10", 1, 2, false, false, true},
        {"8 above 0 from 3 mana", 3, 1, false, false, true},
        {"a full hand of affordable cards", 0, 1, true, false, true},
        {"a full hand with an unaffordable card", 0, 1, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Weights weights;
        Json hand = {{"0", freeSorcery()}};
        // A cost of 99 is beyond the champion's mana, so the hand no longer counts as affordable
        // and the pressure of a full hand is ignored.
        if (c.unaffordableCard)
            hand["1"] = {{"card", "ally_ogre"}, {"set", {{"manaCost", 99}}}};
        AIBattle battle(Json{{"a", sideA(hand, c.mana)}});
        // The remaining slots get free sorceries, so filling the hand adds no unaffordable card.
        if (c.fullHand)
            for (const CardSlotPtr& slot : battle.board.a->cardsInHand)
                if (!slot->card)
                    battle.board.battle->AddCardToSlot(
                        fixture::makeCard(freeSorcery(), "x" + std::to_string(slot->slot)),
                        battle.board.battle->getHandSlotType(battle.board.a), slot->slot);
        // Guards the setup: without a truly full hand the last two rows would prove nothing.
        ASSERT_EQ(battle.board.a->IsHandFull(), c.fullHand);
        // Runs after the filling so that the added sorceries score the same as the first one.
        nameSorceries(battle, c.printedMana);
        const GameMessagePtr move = battle.ai.Think(nullptr);
        if (!c.cast) {
            // Null also shows that no blood ability stepped in for the rejected card.
            EXPECT_EQ(move, nullptr);
            continue;
        }
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->messageType, GameMessageType::CAST_SORCERY_SPELL);
        EXPECT_EQ(move->gameUser.get(), battle.board.a);
        // In a full hand the sorceries tie, and the first one scored is kept, hence slot 0.
        EXPECT_EQ(move->cardInstance, battle.board.slot("aH0")->card);
        EXPECT_EQ(battle.board.battle->GetOwnerOfSlot(*move->slot), battle.board.b);
    }
}

TEST(AIMoveChoice, TheSorceryScoreIsScaledWithTruncation) {
    // 10 x 5 / 100 = 0.5 is truncated to 0: nothing worth playing; 10 x 10 / 100 = 1 is played.
    for (const auto& [percent, cast] : {std::pair{5, false}, std::pair{10, true}}) {
        SCOPED_TRACE(percent);
        Weights weights;
        weights.scaling(percent);
        // With 5 mana the threshold is 15 - 25 = -10, so the minimum score of 1 alone decides.
        AIBattle battle(Json{{"a", sideA({{"0", freeSorcery()}}, 5)}});
        nameSorceries(battle, 1);
        EXPECT_EQ(battle.ai.Think(nullptr) != nullptr, cast);
    }
}

// Measures the ally's score first, then gives the sorcery exactly that score and one point less.
// The tie goes to the sorcery, the lower score to the ally.
TEST(AIMoveChoice, ASorceryBeatsAnAllyOfTheSameScoreOnly) {
    // The ally's own score, as the move choice will see it on this board.
    const Json hand = {{"0", freeSorcery()},
                       {"1", {{"card", "ally_imp"}, {"set", {{"manaCost", 0}}}}}};
    std::int32_t allyScore = 0;
    {
        AIBattle battle(Json{{"a", sideA(hand, 5)}});
        // The score depends on the pre-analysis, which Think would run by itself but a direct call
        // to ScoreSummonAlly does not.
        battle.ai.DoPreanalysis();
        allyScore = battle.ai.ScoreSummonAlly(battle.ai.GetAlliesInHand(false, true).front()).score;
    }
    // One point less must still be at least 1, so that the sorcery stays a playable rival in the
    // second case.
    ASSERT_GT(allyScore, 1);
    // With 10 % scaling a sorcery printed at n mana scores n.
    for (const auto& [sorceryScore, expected] :
         {std::pair{allyScore, GameMessageType::CAST_SORCERY_SPELL},
          std::pair{allyScore - 1, GameMessageType::SUMMON_MINION}}) {
        SCOPED_TRACE(sorceryScore);
        Weights weights;
        weights.scaling(10);
        AIBattle battle(Json{{"a", sideA(hand, 5)}});
        // At 10 percent the factors cancel out: n x 10 x 10 / 100 = n.
        nameSorceries(battle, sorceryScore);
        const GameMessagePtr move = battle.ai.Think(nullptr);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->messageType, expected);
        if (expected == GameMessageType::SUMMON_MINION) {
            EXPECT_EQ(move->cardInstance, battle.board.slot("aH1")->card);
            ASSERT_NE(move->slot, nullptr);
            EXPECT_EQ(battle.board.battle->GetOwnerOfSlot(*move->slot), battle.board.a);
            // An ally is summoned to a free slot on its own side, so the target slot holds no
            // card.
            EXPECT_EQ(move->slot->card, nullptr);
        }
    }
}

// The price test depends on a random draw, so the test first looks for a seed that passes it and
// then replays that seed in fresh battles, one per scaling.
TEST(AIMoveChoice, AnAcceptedBloodAbilityWinsATieWithTheBestCard) {
    // "Ancestral Revenge" beside a dearer ability scores 0 when its price test accepts it.
    const auto battleWithBlood = [] {
        auto battle = std::make_unique<fixture::AnalysisBattle>(
            Json{{"a", sideA({{"0", freeSorcery()}}, 5)},
                 {"b", {{"field", {{"2", {{"card", "ally_ogre"}}}}}}}});
        auto& hero = battle->champion("a");
        // The entry carries the hero's own level, so the list can be written only once the battle
        // and its hero exist.
        fixture::addContentList(
            "ChampionAscension",
            Json::array({{{"idString", "asc"}, {"level", hero.level}, {"equipments", 3}}}).dump());
        ChampionAscension::reset();
        hero.skillCurrent = 2;
        hero.equipmentInstances = {fixture::bloodAbility(*battle, "Ancestral Revenge", 2),
                                   fixture::bloodAbility(*battle, "Tower Shield", 3)};
        nameSorceries(*battle, 1);
        return battle;
    };
    // A seed under which the price test accepts it.
    std::uint32_t seed = 0;
    {
        // A separate battle is used for the search, so the battles under test start untouched.
        auto probe = battleWithBlood();
        // Seed 0 stands for "not found". The loop ends at the first accepted seed, and the
        // assertion below fails if none of 1 to 399 works.
        for (std::uint32_t s = 1; s < 400 && !seed; ++s) {
            engine::Random::seed(s);
            if (probe->ai.ConsiderBloodAbilities(false))
                seed = s;
        }
    }
    ASSERT_NE(seed, 0u);
    // With 0 % scaling the sorcery scores 0, the blood ability's score; with 10 % it scores 1.
    for (const auto& [percent, expected] : {std::pair{0, GameMessageType::BLOOD_ABILITY},
                                            std::pair{10, GameMessageType::CAST_SORCERY_SPELL}}) {
        SCOPED_TRACE(percent);
        Weights weights;
        weights.scaling(percent);
        auto battle = battleWithBlood();
        // Seeded right before Think, after the battle is built, so that draws made during the
        // setup cannot shift the sequence.
        engine::Random::seed(seed);
        const GameMessagePtr move = battle->ai.Think(nullptr);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->messageType, expected);
        if (expected == GameMessageType::BLOOD_ABILITY) {
            // Index 0 is "Ancestral Revenge", the ability that the price test accepted.
            EXPECT_EQ(move->cardInstance, battle->champion("a").equipmentInstances[0]);
        }
    }
    ChampionAscension::reset();
}

// The imp is free and there are 5 mana, so after the slots are cleared nothing but the missing
// room can stop it. The hand holds no consuming card that would lift that limit.
TEST(AIMoveChoice, AlliesNeedAnEmptyFieldSlotOrAConsumingCardInHand) {
    AIBattle battle(
        Json{{"a", sideA({{"0", {{"card", "ally_imp"}, {"set", {{"manaCost", 0}}}}}}, 5)}});
    ASSERT_NE(battle.ai.Think(nullptr), nullptr);
    // Relies on Think leaving emptySlots alone; if the pre-analysis refilled it, the second call
    // would summon the imp again.
    battle.ai.emptySlots.clear();
    EXPECT_EQ(battle.ai.Think(nullptr), nullptr);
}

TEST(AIMoveChoice, AfterTheSeparateAttackTheTurnEndsWithoutLookingAtTheBoard) {
    AIBattle battle(Json{{"a", sideA({{"0", freeSorcery()}}, 5)}});
    nameSorceries(battle, 3);
    // The config is copied and the copy swapped in, so a config shared with others keeps its own
    // separateAttack value.
    auto config = std::make_shared<BattleConfig>(*battle.board.battle->config);
    config->separateAttack = true;
    battle.board.battle->config = config;
    // Marks the attack as made in the current turn, the condition for the early exit.
    battle.board.a->lastTurnAttacked = battle.board.battle->actualTurn;
    // A model that the pre-analysis would replace.
    AIAttacker& sentinel = battle.model("bF0");
    const GameMessagePtr move = battle.ai.Think(nullptr);
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->messageType, GameMessageType::END_TURN);
    EXPECT_EQ(move->cardInstance, nullptr);
    // Compares addresses: the same model object is still registered, so the pre-analysis did not
    // run.
    EXPECT_EQ(battle.ai.ModelOf(battle.board.slot("bF0")->card.get()), &sentinel);
    // Before the attack the sorcery is still cast.
    battle.board.a->lastTurnAttacked = battle.board.battle->actualTurn - 1;
    EXPECT_EQ(battle.ai.Think(nullptr)->messageType, GameMessageType::CAST_SORCERY_SPELL);
}

// Both runs ask the same battle, so their slot pointers can be compared directly. Each asks 12
// times after one seeding, which compares a whole sequence of draws and not just the first.
TEST(AIMoveChoice, TheSameStateAndEngineSeedGiveTheSameChoice) {
    Weights weights;
    AIBattle battle(
        Json{{"a", sideA({{"0", freeSorcery()}}, 5)},
             {"b", {{"field", {{"1", {{"card", "ally_ogre"}}}, {"3", {{"card", "ally_ogre"}}}}}}}});
    nameSorceries(battle, 3);
    std::vector<CardSlotPtr> first, again;
    for (auto* run : {&first, &again}) {
        // Reseeding for each run restarts the sequence; without it the second run would continue
        // where the first one stopped.
        engine::Random::seed(77);
        for (int i = 0; i < 12; ++i)
            run->push_back(battle.ai.Think(nullptr)->slot);
    }
    EXPECT_EQ(first, again);
    // The target is drawn among the three enemies: the draws are not all alike.
    EXPECT_NE(std::count(first.begin(), first.end(), first.front()), 12);
}

// Revealed cards of a selection request, with the request's kind.
void reveal(AIBattle& battle, const std::vector<CardInstancePtr>& cards,
            SelectCardResolverType type, AbilityTemplateName templateName) {
    // Think asserts that selectables come exactly with revealed cards, so this has to be called
    // before cards are passed to it.
    auto resolver = std::make_shared<SelectCardResolver>();
    resolver->type = type;
    resolver->templateName = templateName;
    resolver->targetSlots = {battle.board.slot("aF0")};
    battle.board.a->revealCards(cards, resolver);
}

// In each row the second card must win, so a choice that simply took the first offer would fail.
// The expected slot tells whose champion the card aims at.
TEST(AIMoveChoice, RevealedCardsGoToTheirSpecialChoiceByRequestTemplate) {
    struct Case {
        SelectCardResolverType type;
        AbilityTemplateName templateName;
        std::vector<const char*> names;
        int chosen;
        const char* slot;
    };
    const std::vector<Case> cases = {
        // A curse without a rule loses to one with a rule; it aims at the enemy champion.
        {SelectCardResolverType::PLAY, AbilityTemplateName::CURSE, {"Hex", "Blind"}, 1, "bF0"},
        // An empty own hand makes "Erasure" cost nothing; riddles aim at the own champion.
        {SelectCardResolverType::PLAY,
         AbilityTemplateName::RIDDLE,
         {"Stupidity", "Erasure"},
         1,
         "aF0"},
        {SelectCardResolverType::PLAY, AbilityTemplateName::TRAIN, {"Hex", "Heroism"}, 1, "aF0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.names.back());
        AIBattle battle(Json::object());
        // The same list is revealed and then passed to Think, and the expected card is found by
        // its index in it.
        const std::vector<CardInstancePtr> cards = fixture::namedCards(c.names, "r");
        reveal(battle, cards, c.type, c.templateName);
        const GameMessagePtr move = battle.ai.Think(&cards);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->messageType, GameMessageType::SELECT_SPELL);
        EXPECT_EQ(move->cardInstance, cards[static_cast<std::size_t>(c.chosen)]);
        EXPECT_EQ(move->slot, battle.board.slot(c.slot));
    }
}

// The DRAW type keeps the request away from the special choosers, so the cards get the ordinary
// sorcery scoring. Scaled to 0 none reaches a score of 1, and the random pick takes over.
TEST(AIMoveChoice, AnOrdinarySelectionWithoutAWorthyCardIsRandomAmongTheOffers) {
    Weights weights;
    weights.scaling(0);  // no sorcery is worth a point
    AIBattle battle(Json::object());
    const std::vector<CardInstancePtr> cards =
        fixture::namedCards({"Hex Bolt", "Hex Bolt", "Hex Bolt"}, "r");
    reveal(battle, cards, SelectCardResolverType::DRAW, AbilityTemplateName::DAMAGE);
    std::set<CardInstancePtr> chosen;
    // With even draws, 40 picks miss one of the three cards with a chance of about 3 x (2/3)^40,
    // far below one in a million.
    for (int i = 0; i < 40; ++i) {
        const GameMessagePtr move = battle.ai.Think(&cards);
        ASSERT_NE(move, nullptr);
        EXPECT_EQ(move->messageType, GameMessageType::SELECT_SPELL);
        // An ordinary selection is sent with the player's own champion slot, not with the target
        // found while scoring.
        EXPECT_EQ(move->slot, battle.board.slot("aF0"));
        chosen.insert(move->cardInstance);
    }
    EXPECT_EQ(chosen, std::set<CardInstancePtr>(cards.begin(), cards.end()));
    // A worthy sorcery is selected every time.
    weights.scaling(100);
    // The three cards are alike and tie, so the strict comparison keeps the first.
    EXPECT_EQ(battle.ai.Think(&cards)->cardInstance, cards.front());
}

// Changes one condition at a time, so that each refusal has a single cause.
TEST(AIMoveChoice, PlayabilityNeedsManaAndRoomOrATarget) {
    AIBattle battle(Json{{"a", sideA({{"0", {{"card", "spell_bolt"}, {"set", {{"manaCost", 2}}}}},
                                      {"1", {{"card", "ally_imp"}, {"set", {{"manaCost", 2}}}}}},
                                     2)}});
    const CardInstance& sorcery = *battle.board.slot("aH0")->card;
    const CardInstance& ally = *battle.board.slot("aH1")->card;
    // Mana 2 against cost 2 is the boundary: equal mana is enough.
    EXPECT_TRUE(battle.ai.isPlayable(sorcery));
    EXPECT_TRUE(battle.ai.isPlayable(ally));
    battle.ai.emptySlots.clear();
    EXPECT_FALSE(battle.ai.isPlayable(ally));
    // The enemy champion is the sole enemy on this board, so making it "Loyal" removes the last
    // target.
    battle.board.b->champion()->specification = "Loyal";  // no target left
    EXPECT_FALSE(battle.ai.isPlayable(sorcery));
    battle.board.a->champion()->manaCurrent = 1;
    // The target is restored first, so the refusal below comes from the missing mana alone: 1
    // against a cost of 2.
    battle.board.b->champion()->specification.clear();
    EXPECT_FALSE(battle.ai.isPlayable(sorcery));
}

}  // namespace
}  // namespace qm
