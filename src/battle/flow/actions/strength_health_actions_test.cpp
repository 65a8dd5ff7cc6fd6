/*
 * Checks the actions that change strength and health, along with defences, death and the random
 * split of a gain. Table tests rebuild the board for every case, so no card state carries over,
 * but the screen lives as long as the test and its records are reset where a case depends on them.
 * Actions mostly come from prepare(), which needs the board and context that build() creates. They
 * are started directly; only the split test also plays the battle's queue, because its action
 * hands out the gains as further actions.
 */
#include <gtest/gtest.h>

#include "battle/flow/actions/action_fortify.h"
#include "battle/flow/actions/action_gain_strength.h"
#include "battle/flow/actions/action_reduce_health.h"
#include "battle/flow/actions/action_split_random_base.h"
#include "battle/flow/actions/state_action_fixture.h"
#include "battle/rules/abilities/ability_template.h"
#include "engine/log_capture.h"

namespace qm::statetest {
namespace {

class StrengthHealthTest : public StateActionTest {
  protected:
    // The kind's playing action, prepared as an ability template prepares it.
    PlayableAction& prepare(BattleActionKind kind, int value, const std::string& slotId,
                            AbilityTemplateName templateName = AbilityTemplateName::DAMAGE,
                            AbilityInstancePtr ability = nullptr) {
        auto action = makeAbilityAction(kind, *ctx);
        EXPECT_NE(action, nullptr);
        // The `false` makes this an application of the effect, not a restore.
        action->Init(value, AbilityTemplateFactory::GetTemplateByName(templateName), false,
                     board.slot(slotId), board.a, board.b, std::move(ability));
        // The caller gets only a reference, so ownership has to stay here.
        made.push_back(action);
        return *dynamic_cast<PlayableAction*>(action.get());
    }
    // Keeps the prepared actions alive until the test ends; otherwise one would be destroyed as
    // soon as prepare() returned. Run an action before the next build(), which replaces the
    // context it was made with.
    std::vector<std::shared_ptr<AbilityAction>> made;
};

TEST_F(StrengthHealthTest, StrengthChangesKeepOrClampTheirValueAndShowTheShownStrength) {
    struct Case {
        BattleActionKind kind;
        int start;
        bool weakened;
        int value;
        int expectedStrength;
        int expectedShown;
        bool flashed;
    };
    using K = BattleActionKind;
    const Case cases[] = {
        {K::ActionGainStrength, 2, false, 3, 5, 5, true},
        {K::ActionGainStrength, 2, false, 0, 2, 2, false},
        {K::ActionLoseStrength, 2, false, 5, -3, -3, false},  // negative strength is kept
        {K::ActionLoseStrength, 4, true, 1, 3, 0, false},     // weakened shows 0
        {K::ActionSetStrength, 2, false, -4, 0, 0, true},
        {K::ActionSetStrength, 2, false, 7, 7, 7, true},
    };
    // Losing and setting treat negative results differently: 2 - 5 is stored as -3, while setting
    // -4 stores 0. Being weakened changes only what is shown: 4 - 1 stores 3 and shows 0.
    for (const Case& c : cases) {
        build({{"a", {{"field", {{"1", {{"id", "x"}}}}}}}});
        // The screen survives build(), so effects of the previous case would otherwise count as a
        // flash of this one.
        screen.effectCalls.clear();
        card("aF1").strengthCurrent = c.start;
        card("aF1").weakened = c.weakened;
        SCOPED_TRACE(enumName(c.kind));
        EXPECT_TRUE(runs(prepare(c.kind, c.value, "aF1")));
        EXPECT_EQ(card("aF1").strengthCurrent, c.expectedStrength);
        EXPECT_EQ(screen.shownStrength["x"], c.expectedShown);
        // A gain of 0 and a loss stay without a flash; setting the strength flashes even when it
        // lowers it from 2 to 0.
        EXPECT_EQ(!screen.effectCalls.empty(), c.flashed);
        if (c.flashed) {
            EXPECT_EQ(screen.effectsPlayed.back(), "Generic/BuffDamage");
        }
    }
}

TEST_F(StrengthHealthTest, ChangesToACardInHandRefreshItsViewWithoutAFlash) {
    build({{"a", {{"hand", {{"0", {{"id", "h"}, {"set", {{"maxHealth", 5}, {"healthCurrent", 5}}}}}}}}}});
    EXPECT_TRUE(runs(prepare(BattleActionKind::ActionGainStrength, 2, "aH0")));
    EXPECT_TRUE(runs(prepare(BattleActionKind::ActionFortify, 3, "aH0")));
    EXPECT_TRUE(screen.effectCalls.empty());
    // The spec gives no strength, so the display is compared with the card's own value.
    EXPECT_EQ(screen.shownStrength["h"], card("aH0").strengthCurrent);
    // Fortify raises the maximum and the current health together: 5 + 3 = 8 for both.
    EXPECT_EQ(card("aH0").maxHealth, 8);
    EXPECT_EQ(screen.shownHealth["h"], 8);
}

TEST_F(StrengthHealthTest, HealthChangesRespectTheirLimits) {
    struct Case {
        BattleActionKind kind;
        int value;
        int expectedHealth;
        int expectedMax;
    };
    using K = BattleActionKind;
    const Case cases[] = {
        {K::ActionHeal, 1, 7, 8},       // 6 + 1
        {K::ActionHeal, 9, 8, 8},       // never above the maximum
        {K::ActionFortify, 3, 9, 11},   // both go up
        {K::ActionSetHealth, 12, 12, 12},
        {K::ActionSetHealth, -2, 0, 0},
    };
    // Each case starts at 6 of 8. Healing 9 would reach 15 and stops at 8, whereas setting 12
    // lifts the maximum along with the health, and setting -2 brings both to 0.
    for (const Case& c : cases) {
        build({{"a", {{"field", {{"1", {{"id", "x"}, {"set", {{"maxHealth", 8}, {"healthCurrent", 6}}}}}}}}}});
        SCOPED_TRACE(enumName(c.kind));
        EXPECT_TRUE(runs(prepare(c.kind, c.value, "aF1")));
        EXPECT_EQ(card("aF1").healthCurrent, c.expectedHealth);
        EXPECT_EQ(card("aF1").maxHealth, c.expectedMax);
        EXPECT_EQ(screen.shownHealth["x"], c.expectedHealth);
        // The same effect is expected throughout, also when the health is set to 0.
        EXPECT_EQ(screen.effectsPlayed.back(), "Generic/HealthUpgrade");
    }
}

TEST_F(StrengthHealthTest, DamageGoesThroughDefencesUnlessItAvoidsShields) {
    struct Case {
        const char* name;
        int absorb;
        int mitigate;
        bool invulnerable;
        AbilityTemplateName templateName;
        int damage;
        int expectedHealth;
        int expectedShield;
        int hits;
    };
    using N = AbilityTemplateName;
    const Case cases[] = {
        {"plain", 0, 0, false, N::DAMAGE, 3, 7, 0, 1},
        {"shield takes part", 2, 0, false, N::DAMAGE, 3, 9, 0, 1},
        {"mitigated", 0, 2, false, N::DAMAGE, 3, 9, 0, 1},
        {"invulnerable", 0, 0, true, N::DAMAGE, 3, 10, 0, 0},
        {"around the shield", 2, 2, false, N::LOSE_HEALTH, 3, 7, 2, 1},
        {"around, invulnerable", 2, 0, true, N::LOSE_HEALTH, 3, 10, 2, 0},
    };
    // The target starts at 10. Of 3 damage a shield of 2 takes 2 and is used up, leaving 9;
    // mitigation of 2 also lets 1 through. LOSE_HEALTH passes both by, so the health falls to 7
    // and the shield stays at 2, but invulnerability stops it too.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build({{"b", {{"field", {{"2", {{"id", "t"}, {"set", {{"maxHealth", 10}, {"healthCurrent", 10}, {"absorbCurrent", c.absorb}, {"mitigateCurrent", c.mitigate}, {"invulnerable", c.invulnerable}}}}}}}}}});
        // The counter keeps adding up on the screen, which is shared by the cases.
        screen.hitsShown = 0;
        // The action kind is the same in all cases; the template alone decides whether the
        // defences are avoided.
        EXPECT_TRUE(runs(prepare(BattleActionKind::ActionReduceHealth, c.damage, "bF2",
                                 c.templateName)));
        EXPECT_EQ(card("bF2").healthCurrent, c.expectedHealth);
        EXPECT_EQ(card("bF2").absorbCurrent, c.expectedShield);
        // A hit is shown once when health is lost and not at all for an invulnerable target.
        EXPECT_EQ(screen.hitsShown, c.hits);
    }
}

TEST_F(StrengthHealthTest, LethalDamageResolvesTheDeathAtOnceAndDeathProtectionRefusesIt) {
    build({{"b",
            {{"field",
              {{"1", {{"id", "dies"}, {"set", {{"healthCurrent", 2}}}}},
               {"2", {{"id", "kept"}, {"set", {{"healthCurrent", 2}, {"deathProtected", true}}}}}}}}}});
    EXPECT_TRUE(runs(prepare(BattleActionKind::ActionReduceHealth, 5, "bF1")));
    // 2 - 5 would be -3, but health stops at 0.
    EXPECT_EQ(card("bF1").healthCurrent, 0);
    // The card is already dead when the action completes, without the queue having run.
    EXPECT_TRUE(card("bF1").dead);

    screen.hitsShown = 0;
    EXPECT_TRUE(runs(prepare(BattleActionKind::ActionReduceHealth, 5, "bF2")));
    // The protected card keeps its 2 health: the lethal damage is refused as a whole, not cut down
    // to what the card could survive.
    EXPECT_EQ(card("bF2").healthCurrent, 2);
    EXPECT_EQ(screen.hitsShown, 0);
    EXPECT_FALSE(card("bF2").dead);
}

TEST_F(StrengthHealthTest, MissingTargetsWarnAndComplete) {
    build(Json::object());
    engine::LogCapture log;
    // Three ways to have no target: an empty id, an id that no card has, and a null target.
    ActionGainStrength gain(ctx.get(), "", 1);
    ActionGainStrength ghost(ctx.get(), "ghost", 1);
    ActionReduceHealth silent(ctx.get(), nullptr, board.a, 3, false);
    // The order of these runs fixes the order of the log lines below. Each action must complete in
    // spite of the warning.
    EXPECT_TRUE(runs(gain));
    EXPECT_TRUE(runs(ghost));
    EXPECT_TRUE(runs(silent));
    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[0].find("The target card id is empty when executing ActionGainStrength."),
              std::string::npos);
    EXPECT_NE(lines[1].find("Card: 'ghost' was not found."), std::string::npos);
    EXPECT_NE(lines[2].find("The target card id is empty when executing ActionReduceHealth."),
              std::string::npos);
}

TEST_F(StrengthHealthTest, SplitDrawsOneValuePerUnitOverSeveralAlliesAndNoneOverOne) {
    struct Case {
        std::vector<std::string> allies;
        int expectedDraws;
    };
    // The amount is 5 in both cases. One ally takes it all, so nothing is drawn; three allies need
    // a draw for each of the 5 units.
    const Case cases[] = {{{"1"}, 0}, {{"1", "3", "5"}, 5}};
    for (const Case& c : cases) {
        Json field = Json::object();
        for (const auto& index : c.allies)
            field[index] = {{"id", "ally" + index}};
        build({{"a", {{"field", field}}}});
        auto ability = fixture::makeAbility(
            board,
            {{"name", "split"}, {"templateName", "GAIN_STRENGTH_SPLIT_RANDOM"},
             {"executionTime", "BEGIN_TURN"}, {"costFrom", 5}, {"costTo", 5}},
            "aF" + c.allies.front());
        // Taken after the board and the ability are made, so that only draws of the split itself
        // are counted.
        const int drawsBefore = ctx->rng->getGeneratedIntsCount();
        std::vector<int> before;
        for (const auto& index : c.allies)
            before.push_back(card("aF" + index).strengthCurrent);
        // Aimed at the champion: the share still goes to the allies only.
        auto& split = prepare(BattleActionKind::ActionGainStrengthSplitRandom, 99, "aF0",
                              AbilityTemplateName::GAIN_STRENGTH_SPLIT_RANDOM, ability);
        // This only queues the gains; no strength changes until playAll() runs them.
        EXPECT_TRUE(runs(split));
        EXPECT_EQ(ctx->rng->getGeneratedIntsCount() - drawsBefore, c.expectedDraws);

        // One gain per ally that got a share, in slot order.
        std::vector<std::string> order;
        // The targets are read while the gains are still pending, before playAll() plays them.
        for (const auto& queued : battle().actions)
            if (auto* gain = dynamic_cast<ActionGainStrength*>(queued.get()))
                order.push_back(gain->target);
        // The ids end in the slot index, so ally1, ally3, ally5 sort in slot order.
        EXPECT_TRUE(std::is_sorted(order.begin(), order.end()));
        const int championStrength = board.a->champion()->strengthCurrent;
        playAll();
        int gained = 0;
        for (std::size_t i = 0; i < c.allies.size(); ++i)
            gained += card("aF" + c.allies[i]).strengthCurrent - before[i];
        // How the units fall on the allies is random, so only their sum is checked. It is the 5
        // from the ability's cost range, not the 99 passed to prepare().
        EXPECT_EQ(gained, 5);
        EXPECT_EQ(board.a->champion()->strengthCurrent, championStrength);
        // A lone ally gets one gain with the full amount, not five gains of 1.
        if (c.allies.size() == 1) {
            EXPECT_EQ(order, std::vector<std::string>{"ally1"});
        }
    }
}

}  // namespace
}  // namespace qm::statetest
