/*
 * Checks the attack's flight, path geometry, shake and draw order, and the switch between the
 * attack and end-turn buttons, on a battle screen stepped at 60 frames a second. A flight test
 * builds a board, takes card views from it, starts the attack and steps the engine, since the hits
 * and the finish come from animation events during those steps. What must survive an attack, such
 * as parent, place and draw orders, is recorded before it and compared after.
 */
#include "battle/view/board/battle_attack_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/flow/battle_settings.h"
#include "battle/flow/moves/battle_moves_validator.h"
#include "battle/flow/view/battle_view_layer.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_instance.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/board/battle_attack_button.h"
#include "battle/view/board/battle_board_template.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "core/content/battle_config.h"
#include "core/content/record_json.h"
#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/image.h"
#include "ui/card_battle_refs.h"
#include "ui/card_content_refs.h"

namespace qm {
namespace {

using testing::BattleScreenTest;

// Three enemy allies to hit, one of the player's to attack with.
const Json kField = Json::parse(R"({
  "a": {"field": {"2": {"card": "ally_imp"}}},
  "b": {"field": {"1": {"card": "ally_ogre"}, "3": {"card": "ally_imp"}, "5": {"card": "ally_ogre"}}}
})");

class AttackTest : public BattleScreenTest {
  protected:
    BattleAttackManager& manager() const { return *refs().attackManager; }
    // The slot must be filled by the test's field JSON, as it is read here without a check.
    CardBattleRefs* viewIn(GameUser& user, int slot) {
        const auto& card = user.slots[static_cast<std::size_t>(slot)]->card;
        return cards().GetNewCard(card, board.battle->getSlotSlotType(&user), slot, true, true);
    }
    void settle(double seconds) {
        // Runs whole frames, with a part of a frame rounded up: 0.02 s takes two steps.
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0)
            world.engine.step(1.0 / 60.0);
    }
};

TEST_F(AttackTest, ThreeTargetsAreHitInTurnThenTheAttackerReturnsToItsExactPlace) {
    build(kField);
    CardBattleRefs* attacker = viewIn(*board.a, 2);
    std::vector<CardBattleRefs*> targets = {viewIn(*board.b, 1), viewIn(*board.b, 3),
                                            viewIn(*board.b, 5)};
    ASSERT_NE(attacker, nullptr);
    for (CardBattleRefs* t : targets)
        ASSERT_NE(t, nullptr);
    // Some frames run first, so that the manager has measured its path in start() and the place
    // recorded next is a settled one.
    settle(0.1);
    engine::GameObject* parent = attacker->gameObject().parent();
    const engine::Vector3 place = attacker->transform().position();
    std::vector<std::string> journal;
    manager().runAttack(attacker, targets, 0.2f, [&] { journal.push_back("hit"); },
                        [&] { journal.push_back("finish"); });
    EXPECT_EQ(attacker->gameObject().parent(), refs().DragPanel.get());
    EXPECT_TRUE(manager()._attacking);
    // A second attack meanwhile is ignored, and so is one without targets.
    manager().runAttack(attacker, targets, 0.2f, [&] { journal.push_back("second hit"); },
                        [&] { journal.push_back("second finish"); });
    const float speed = BattleSettings::ScaleSpeedBySpeedSetting(1);
    // The clips play faster with the speed setting, so the wait is divided by the same speed the
    // manager uses; the last 0.5 s is slack. At speed 1 it comes to 1.85 s.
    settle((3 * 0.35 + 0.3) / speed + 0.5);
    // One comparison covers order and count: a hit per target, then one finish, and no entry from
    // the refused second attack.
    EXPECT_EQ(journal, (std::vector<std::string>{"hit", "hit", "hit", "finish"}));
    EXPECT_FALSE(manager()._attacking);
    EXPECT_EQ(attacker->gameObject().parent(), parent);
    EXPECT_EQ(attacker->currentLayer, BattleViewLayer::FIELD);
    EXPECT_NEAR(attacker->transform().position().x, place.x, 1e-3f);
    EXPECT_NEAR(attacker->transform().position().y, place.y, 1e-3f);
    EXPECT_FLOAT_EQ(attacker->transform().localRotationZ(), 0.f);

    // The manager is idle now, so it is the empty target list alone that keeps both callbacks from
    // running.
    journal.clear();
    manager().runAttack(attacker, {}, 0.2f, [&] { journal.push_back("hit"); },
                        [&] { journal.push_back("finish"); });
    settle(1.0);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(manager()._attacking);
}

TEST_F(AttackTest, TheCardFollowsTheReferenceAndReachesEachTargetAtItsHit) {
    build(kField);
    CardBattleRefs* attacker = viewIn(*board.a, 2);
    CardBattleRefs* target = viewIn(*board.b, 3);
    settle(0.1);
    const engine::Vector3 targetPlace = target->transform().position();
    engine::Vector3 atHit{};
    // The position is captured inside the hit callback, because the card has flown back by the
    // time the frames below are over. An empty finish callback is allowed and simply not called.
    manager().runAttack(attacker, {target}, 0.f, [&] { atHit = attacker->transform().position(); },
                        {});
    settle(2.0);
    EXPECT_NEAR(atHit.x, targetPlace.x, 0.5f);
    EXPECT_NEAR(atHit.y, targetPlace.y, 0.5f);
}

TEST_F(AttackTest, ThePathTurnsTowardsTheTargetAndStretchesToItsDistance) {
    build();
    // The expected rotation is atan2(-dx, dy) in degrees and the expected stretch is the planar
    // distance over 400. To the left, dx is -300, giving atan2(300, 0) = 90 degrees and 300 / 400
    // = 0.75. In the last case 300 and 400 make 500, so 1.25, with the depths -50 and 90 ignored.
    struct Case {
        const char* name;
        engine::Vector3 from, to;
        float rotation;
        float scaleY;
    };
    const Case cases[] = {
        {.name = "straight above, half the clip's distance", .from = {0, 0, 0}, .to = {0, 200, 0}, .rotation = 0.f, .scaleY = 0.5f},
        {.name = "straight to the right", .from = {0, 0, 0}, .to = {200, 0, 0}, .rotation = -90.f, .scaleY = 0.5f},
        {.name = "to the left, from elsewhere", .from = {100, 100, 3}, .to = {-200, 100, 0}, .rotation = 90.f, .scaleY = 0.75f},
        {.name = "straight below, the whole distance", .from = {0, 0, 0}, .to = {0, -400, 0}, .rotation = 180.f, .scaleY = 1.f},
        {.name = "depth is left out", .from = {0, 0, -50}, .to = {300, 400, 90}, .rotation = -36.869898f, .scaleY = 1.25f},
    };
    BattleAttackManager& m = manager();
    // Measured before the first frame: the template lays the two references 400 apart.
    settle(0.05);
    EXPECT_FLOAT_EQ(m.animationDistance, BattleBoardTemplate::ATTACK_PATH_LENGTH);
    // Fixed here so that the expected stretches do not depend on the template's length.
    m.animationDistance = 400.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m.setupTransformForAttack(c.from, c.to);
        // Angles are compared modulo a full turn: straight below can come out as -180 instead of
        // 180, and remainder(-360, 360) is 0.
        EXPECT_NEAR(std::remainder(m.transform().localRotationZ() - c.rotation, 360.f), 0.f, 1e-3f);
        EXPECT_NEAR(m.transform().localScale().y, c.scaleY, 1e-5f);
        EXPECT_FLOAT_EQ(m.transform().localScale().x, 1.f);
        EXPECT_NEAR(m.transform().position().x, c.from.x, 1e-3f);
        EXPECT_NEAR(m.transform().position().y, c.from.y, 1e-3f);
        EXPECT_FLOAT_EQ(m.transform().position().z, 0.f);
    }
}

TEST_F(AttackTest, AHitTargetShakesByHalfAUnitAtMostAndComesToRest) {
    build();
    engine::GameObject* target = engine::GameObject::createUI("Target", refs().DragPanel.get());
    target->transform().setLocalPosition({10.f, 20.f, 0.f});
    BattleAttackManager::punchPosition(*target, BattleAttackManager::PUNCH_AMPLITUDE, 0.3f);
    float largest = 0.f;
    // Thirty frames are 0.5 s, longer than the 0.3 s punch, so its end is covered as well.
    for (int i = 0; i < 30; ++i) {
        world.engine.step(1.0 / 60.0);
        const engine::Vector3 p = target->transform().localPosition();
        largest = std::max({largest, std::fabs(p.x - 10.f), std::fabs(p.y - 20.f)});
        // Neither the sine nor the decay factor exceeds 1, so the amplitude bounds the offset; the
        // small margin is for float rounding.
        EXPECT_LE(std::fabs(p.x - 10.f), 0.5f + 1e-4f);
        EXPECT_LE(std::fabs(p.y - 20.f), 0.5f + 1e-4f);
    }
    EXPECT_GT(largest, 0.1f) << "it did shake";
    // Exact equality is expected because the completion callback writes the base position itself.
    EXPECT_EQ(target->transform().localPosition(), (engine::Vector3{10.f, 20.f, 0.f}));
    // A punch stopped midway by the next one restarts from the rest place.
    BattleAttackManager::punchPosition(*target, 0.5f, 0.3f);
    // Two of the punch's 18 frames bring it to 1/9 of its time, where the offset is sin(10 pi / 9)
    // * 0.5 * 8/9, about -0.15. A second punch that took this as its base would come to rest
    // beside the true place.
    world.engine.step(1.0 / 60.0);
    world.engine.step(1.0 / 60.0);
    BattleAttackManager::punchPosition(*target, 0.5f, 0.3f);
    settle(0.5);
    EXPECT_EQ(target->transform().localPosition(), (engine::Vector3{10.f, 20.f, 0.f}));
}

// Allies on both sides beside the two champions, so that a flight crosses field cards.
const Json kLanes = Json::parse(R"({
  "a": {"field": {"1": {"card": "ally_ogre"}, "2": {"card": "ally_imp"}}},
  "b": {"field": {"1": {"card": "ally_ogre"}, "3": {"card": "ally_imp"}}}
})");

// The sorting order of every graphic of the view, in draw order.
std::vector<int> ordersOf(const engine::GameObject& root, const std::vector<engine::DrawItem>& list) {
    // The climb starts at the item's own object, so root's own graphic counts too. A view that
    // draws nothing gives an empty list.
    std::vector<int> orders;
    for (const engine::DrawItem& item : list)
        for (const engine::GameObject* o = item.object; o; o = o->parent())
            if (o == &root) {
                orders.push_back(item.sortingOrder);
                break;
            }
    return orders;
}

TEST_F(AttackTest, TheAttackerDrawsWhollyOverEveryFieldCardInFlightAndIsLoweredAfter) {
    struct Case {
        const char* name;
        bool playerAttacks;
        int attackerSlot;  // 0: the champion
        int targetSlot;
    };
    const Case cases[] = {
        {.name = "the champion hits the enemy champion", .playerAttacks = true, .attackerSlot = 0, .targetSlot = 0},
        {.name = "the champion hits the ally in its lane", .playerAttacks = true, .attackerSlot = 0, .targetSlot = 1},
        {.name = "an ally hits the enemy champion", .playerAttacks = true, .attackerSlot = 2, .targetSlot = 0},
        {.name = "the enemy champion hits an ally", .playerAttacks = false, .attackerSlot = 0, .targetSlot = 2},
    };
    // One attack; a failed check ends its case only.
    const auto attack = [&](const Case& c) {
        build(kLanes);
        // Every card on the field, both champions first.
        std::vector<CardBattleRefs*> field = {side(true).champion.get(),
                                              side(false).champion.get(), viewIn(*board.a, 1),
                                              viewIn(*board.a, 2), viewIn(*board.b, 1),
                                              viewIn(*board.b, 3)};
        for (CardBattleRefs* v : field)
            ASSERT_NE(v, nullptr);
        GameUser& attackerSide = c.playerAttacks ? *board.a : *board.b;
        GameUser& targetSide = c.playerAttacks ? *board.b : *board.a;
        // These must be the same view objects as in field, since the attacker is told from the
        // others by pointer below.
        const auto viewOf = [&](GameUser& user, int slot) {
            return cards().GetCardViewByInstanceId(
                user.slots[static_cast<std::size_t>(slot)]->card->id);
        };
        CardBattleRefs* attacker = viewOf(attackerSide, c.attackerSlot);
        CardBattleRefs* target = viewOf(targetSide, c.targetSlot);
        ASSERT_NE(attacker, nullptr);
        ASSERT_NE(target, nullptr);
        settle(0.1);
        engine::GameObject* parent = attacker->gameObject().parent();
        const auto& drawn = world.engine.canvases().drawList();
        std::vector<std::vector<int>> before;
        for (CardBattleRefs* v : field)
            before.push_back(ordersOf(v->gameObject(), drawn));

        bool finished = false;
        screen->StartCardAttackAnimation(attacker->cardInstance->id, {target->cardInstance->id},
                                         {}, [&] { finished = true; });
        int flightFrames = 0;
        // At most 600 frames, ten seconds, so an attack that never ends fails the check below
        // instead of hanging the test.
        for (int i = 0; i < 600 && !finished; ++i) {
            world.engine.step(1.0 / 60.0);
            // Only frames with the card in the drag panel count as flight; outside it, the card
            // need not draw over the field.
            if (finished || attacker->gameObject().parent() != refs().DragPanel.get())
                continue;
            ++flightFrames;
            const int attackerFirst = drawSpan(attacker->gameObject()).first;
            ASSERT_GE(attackerFirst, 0);
            for (CardBattleRefs* v : field) {
                // The other card's span must end before the attacker's begins, so none of its
                // graphics may lie even between two of the attacker's.
                if (v != attacker) {
                    ASSERT_LT(drawSpan(v->gameObject()).second, attackerFirst)
                        << v->gameObject().name() << " draws over the attacker at frame " << i;
                }
            }
            // Its own picture stays over its frame (a champion's frame is opaque).
            const int frame = drawSpan(attacker->commonRefs->background->gameObject()).first;
            const int picture = drawSpan(attacker->CardImage->gameObject()).first;
            ASSERT_GE(frame, 0);
            ASSERT_LT(frame, picture) << "at frame " << i;
        }
        EXPECT_TRUE(finished);
        // Shows that the checks above ran: without flight frames the loop would pass and compare
        // nothing.
        EXPECT_GT(flightFrames, 10);
        // The finish arrives during a step; another one lets the drawing catch up with the lowered
        // card.
        world.engine.step(1.0 / 60.0);
        EXPECT_EQ(attacker->gameObject().parent(), parent);
        EXPECT_EQ(attacker->currentLayer, BattleViewLayer::FIELD);
        EXPECT_FALSE(attacker->raisedOverBoard());
        EXPECT_EQ(attacker->gameObject().getComponent<engine::Canvas>(), nullptr);
        // Nothing stays raised: every field card draws on the orders it had before.
        for (std::size_t i = 0; i < field.size(); ++i)
            EXPECT_EQ(ordersOf(field[i]->gameObject(), drawn), before[i])
                << field[i]->gameObject().name();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        attack(c);
        // Clears this case's board before the next build. The test framework calls TearDown once
        // more after the body, so it has to bear repeated calls.
        TearDown();
    }
}

TEST_F(AttackTest, TheEndTurnButtonShowsOnlyAfterAnAttackInBattlesThatSeparateIt) {
    struct Case {
        const char* name;
        bool separateAttack;
        bool userAttacked;
        bool endTurnShown;
    };
    const Case cases[] = {
        {.name = "separate, attacked", .separateAttack = true, .userAttacked = true, .endTurnShown = true},
        {.name = "separate, not yet", .separateAttack = true, .userAttacked = false, .endTurnShown = false},
        {.name = "not separate, attacked", .separateAttack = false, .userAttacked = true, .endTurnShown = false},
        {.name = "not separate, not yet", .separateAttack = false, .userAttacked = false, .endTurnShown = false},
    };
    build();
    BattleAttackButton& button = *refs().attackButtonWidget;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The config is replaced on the running battle and the button reads it anew at each
        // refresh, so one build serves all four cases.
        board.battle->config = std::make_shared<BattleConfig>(
            fromJson<BattleConfig>(Json{{"separateAttack", c.separateAttack}}));
        BattlePendingState state;
        state.userAttacked = c.userAttacked;
        screen->refreshAttackButton(state);
        // Both buttons are checked in each case, which rules out a state that shows both or
        // neither.
        EXPECT_EQ(refs().endTurnButton->gameObject().activeSelf(), c.endTurnShown);
        EXPECT_EQ(refs().attackButton->gameObject().activeSelf(), !c.endTurnShown);
    }
    // Off is tested after on, so that the change is seen as well; the interactable flag must reach
    // both buttons although one is hidden.
    for (const bool on : {true, false}) {
        screen->setAttackButtonHighlighted(on);
        EXPECT_EQ(button.highlight->activeSelf(), on);
        screen->setAttackButtonInteractable(on);
        EXPECT_EQ(refs().attackButton->interactable, on);
        EXPECT_EQ(refs().endTurnButton->interactable, on);
    }
}

}  // namespace
}  // namespace qm
