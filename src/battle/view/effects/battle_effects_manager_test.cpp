/*
 * Checks the effects manager at two levels: the static name resolution on plain strings, and whole
 * plays on a built battle screen, read back through the pending actions, the cache and the
 * instances made. The screen tests share a fixture that leaves one pause of 9 in the pending
 * actions, so an action inserted at the head lists before it and an appended one after it. A
 * screen test that needs its own effect registers the template first, plays it, and steps frames
 * where the effect has to end. The VFX and animation speed preferences outlive a test, so the
 * fixture puts them back.
 */
#include "battle/view/effects/battle_effects_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/flow/actions/action_pause.h"
#include "battle/flow/actions/action_wait_for_targeted_vfx.h"
#include "battle/flow/battle_flow_context.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/rules/state/card_slot.h"
#include "battle/rules/state/fighting_cards.h"
#include "battle/rules/state/game_user.h"
#include "battle/view/effects/battle_effect_templates.h"
#include "battle/view/effects/damage_hit.h"
#include "battle/view/effects/projectile_battle_effect.h"
#include "battle/view/effects/reach_attack_battle_effect.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "shell/shared_cache.h"
#include "core/services/user_preferences.h"
#include "engine/anim/particle_renderer.h"
#include "engine/anim/particle_system.h"
#include "engine/transform.h"
#include "engine/ui/text.h"
#include "ui/battle_effect.h"

namespace qm {
namespace {

// Traces of the rules together: "A/B/Hit_[PE][2,4]" for the enemy with value 4 loses "A/B/", gets
// "Enemy" for the token, and takes 4, the greatest threshold not above 4, which gives
// "Hit_Enemy4".
TEST(EffectPathTest, NamesResolveBySideAndAbilityValue) {
    struct Case {
        const char* name;
        std::string path;
        bool isPlayer;
        std::optional<int> value;
        std::string expected;
    };
    // Thresholds are inclusive, so 3 already takes 3. A value below them all, or a list that is
    // not whole numbers, leaves the brackets in the name instead of giving none.
    const Case cases[] = {
        {.name = "player token", .path = "Abilities/Bolt_[PE]", .isPlayer = true, .value = {}, .expected = "Bolt_Player"},
        {.name = "enemy token", .path = "Abilities/Bolt_[PE]", .isPlayer = false, .value = {}, .expected = "Bolt_Enemy"},
        {.name = "lower-case token", .path = "fx_[pe]", .isPlayer = false, .value = {}, .expected = "fx_enemy"},
        // thresholds [1,3,5]: the greatest not above the value
        {.name = "1 takes 1", .path = "Blast[1,3,5]", .isPlayer = true, .value = 1, .expected = "Blast1"},
        {.name = "2 takes 1", .path = "Blast[1,3,5]", .isPlayer = true, .value = 2, .expected = "Blast1"},
        {.name = "3 takes 3", .path = "Blast[1,3,5]", .isPlayer = true, .value = 3, .expected = "Blast3"},
        {.name = "4 takes 3", .path = "Blast[1,3,5]", .isPlayer = true, .value = 4, .expected = "Blast3"},
        {.name = "5 takes 5", .path = "Blast[1,3,5]", .isPlayer = true, .value = 5, .expected = "Blast5"},
        {.name = "9 takes 5", .path = "Blast[1,3,5]", .isPlayer = true, .value = 9, .expected = "Blast5"},
        {.name = "below every threshold stays", .path = "Blast[2,4]", .isPlayer = true, .value = 1, .expected = "Blast[2,4]"},
        {.name = "9 over [2,4]", .path = "Blast[2,4]", .isPlayer = true, .value = 9, .expected = "Blast4"},
        {.name = "token and thresholds", .path = "A/B/Hit_[PE][2,4]", .isPlayer = false, .value = 4, .expected = "Hit_Enemy4"},
        {.name = "not numbers: as it is", .path = "Blast[a,b]", .isPlayer = true, .value = 3, .expected = "Blast[a,b]"},
        {.name = "fractions: as they are", .path = "Blast[1.5]", .isPlayer = true, .value = 3, .expected = "Blast[1.5]"},
    };
    for (const Case& c : cases) {
        // Puts the row's name into a failure message; without it the failures of all rows would
        // point at the same line.
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BattleEffectsManager::formatEffectPath(&c.path, c.isPlayer, c.value), c.expected);
    }
    // No path gives no name at all, which a caller can tell apart from a name that was merely left
    // unresolved.
    EXPECT_EQ(BattleEffectsManager::formatEffectPath(nullptr, true, 1), std::nullopt);
}

// One bad entry spoils the whole list: value 1 would match the readable "1" in "[1,x]", yet the
// path comes back unchanged.
TEST(EffectPathTest, BrokenParameterListsAreLogged) {
    // Has to exist before the call, as it is what the logged line is looked up in.
    engine::LogCapture log;
    const std::string path = "Blast[1,x]";
    EXPECT_EQ(BattleEffectsManager::formatEffectPath(&path, true, 1), "Blast[1,x]");
    EXPECT_TRUE(log.contains("Failed to get ability values from parameters '[1,x]'"));
}

// At preload time no ability value is known, so a threshold list yields one name per threshold:
// "Blast[1,3]" gives both "Blast1" and "Blast3", in list order.
TEST(EffectPathTest, PreloadNamesCoverEveryOutcome) {
    struct Case {
        const char* name;
        std::string path;
        bool isPlayer;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {.name = "plain", .path = "Fx/Spark", .isPlayer = true, .expected = {"Spark"}},
        {.name = "side token", .path = "Bolt_[PE]", .isPlayer = false, .expected = {"Bolt_Enemy"}},
        // unlike the resolution, the lower-case token is named capitalised here
        {.name = "lower token", .path = "bolt_[pe]", .isPlayer = true, .expected = {"bolt_Player"}},
        {.name = "thresholds", .path = "Blast[1,3]", .isPlayer = true, .expected = {"Blast1", "Blast3"}},
        {.name = "both", .path = "Hit_[PE][2]", .isPlayer = true, .expected = {"Hit_Player[2]", "Hit_2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(BattleEffectsManager::getFormattedPaths(&c.path, c.isPlayer), c.expected);
    }
    // For no path the answer is an empty list, so a preloader can loop over it without a check of
    // its own.
    EXPECT_TRUE(BattleEffectsManager::getFormattedPaths(nullptr, true).empty());
}

// The flow's side of a battle without a controller: the screen's battle and a headless view.
class FlowContext : public BattleFlowContext {
  public:
    // Keeps only the pointer: the battle belongs to the fixture's board and has to outlive this
    // context.
    explicit FlowContext(GameInstance* game) : game_(game) {}
    GameInstance* flowGameInstance() override { return game_; }
    BattleView* flowView() override { return &view_; }
    BattleServiceHandler& commandQueue() override { return queue_; }

  private:
    GameInstance* game_;
    HeadlessBattleScreen view_;
    // Declared last because it is handed `this`: the game pointer and the view are built by then,
    // and they are destroyed after it.
    BattleServiceHandler queue_{this};
};

class EffectsManagerTest : public testing::BattleScreenTest {
  protected:
    // Not owned; it is taken from the screen's references in SetUp and is valid as long as that
    // screen.
    BattleEffectsManager* manager = nullptr;
    // The queued actions are given this object's raw pointer. As a member it is destroyed with the
    // fixture, after TearDown has run, and not at the end of a test body.
    std::unique_ptr<FlowContext> flow;

    void SetUp() override {
        // Comes first, since the manager's reference and the board's battle are both read from
        // what it builds.
        build();
        manager = refs().effectsManager.get();
        // A fatal failure in SetUp keeps the test body from running, so the tests use the manager
        // without checking it again.
        ASSERT_NE(manager, nullptr);
        flow = std::make_unique<FlowContext>(board.battle.get());
        // A pending action the effects' pauses go around.
        board.battle->actions.clear();
        // The value 9 is used by none of the test templates, so "pause 9" always marks this action
        // in the lists compared below.
        board.battle->AddAction(std::make_shared<ActionPause>(flow.get(), 9.f));
    }
    void TearDown() override {
        // Done here and not at the end of a test, because TearDown also runs after a failed
        // assertion has left the test body early.
        UserPreferences::SetVFXEnabledPreference(1);
        UserPreferences::SetAnimationSpeedPreference(1);
        BattleScreenTest::TearDown();
    }
    // Registers a template under the effect name.
    void effectTemplate(const std::string& name, float pause, bool projectile = false,
                        bool onlyPauseForLast = false, float lifetime = 0.3f) {
        // The key is built by the effect class from the name, the same key a play looks up. The
        // lambda captures by copy because it runs later, when an instance is made, and the
        // parameters are gone by then.
        world.engine.registerTemplate(BattleEffect::getPathForBundles(name),
                                      [=](engine::GameObject& root) {
                                          // One component or the other, never both: a projectile
                                          // is itself a battle effect, so the shared fields below
                                          // are set through the base pointer in either case.
                                          BattleEffect* e =
                                              projectile ? root.addComponent<ProjectileBattleEffect>()
                                                         : root.addComponent<BattleEffect>();
                                          e->pause = pause;
                                          e->onlyPauseForLast = onlyPauseForLast;
                                          auto* child = root.engine().createObject("ps", &root);
                                          auto* ps = child->addComponent<engine::anim::ParticleSystem>();
                                          // The system must not start on its own when the object
                                          // is created; starting it is left to the play.
                                          ps->main.playOnAwake = false;
                                          // A looping system would never run out, so its effect
                                          // would not end by itself and would not return to the
                                          // cache.
                                          ps->main.loop = false;
                                          ps->main.duration = lifetime;
                                          ps->main.startLifetime = 0.1f;
                                          child->addComponent<engine::anim::ParticleRenderer>();
                                          // Only a projectile has a flight time. At 0.2 the flight
                                          // is over after about ten frames of 0.02, which the
                                          // frame counts in the arrival test rely on.
                                          if (auto* p = dynamic_cast<ProjectileBattleEffect*>(e))
                                              p->duration = 0.2f;
                                      });
    }
    // The pending actions: "pause N" or "wait".
    std::vector<std::string> pending() const {
        // Turns the queue into text in running order, so a test compares kinds, values and order
        // in one step and a failure prints the whole queue.
        std::vector<std::string> out;
        for (const auto& a : board.battle->actions) {
            if (auto* p = dynamic_cast<ActionPause*>(a.get())) {
                char buf[32];
                // %g rounds to six significant digits, so the float 0.1f prints as "0.1" and 9.f
                // as "9", and the expected strings need no tolerance.
                std::snprintf(buf, sizeof buf, "pause %g", p->pause);
                out.emplace_back(buf);
            } else if (dynamic_cast<ActionWaitForTargetedVFX*>(a.get())) {
                out.emplace_back("wait");
            } else {
                // An action of another kind is listed and not skipped, so an unexpected one makes
                // the comparison fail.
                out.emplace_back("other");
            }
        }
        return out;
    }
    // The index goes straight into the side's slots without a check; the tests here use 1 to 4.
    CardSlotPtr fieldSlot(bool isPlayer, int index) {
        return board.battle->GetGameUser(isPlayer)->slots[index];
    }
};

TEST_F(EffectsManagerTest, TheSourceSlotsSideNamesTheEffect) {
    effectTemplate("Side_Player", 0);
    effectTemplate("Side_Enemy", 0);
    struct Case {
        const char* name;
        bool sourceIsPlayer;
        const char* effect;
    };
    for (const Case& c : {Case{"from the player", true, "Side_Player"},
                          Case{"from the opponent", false, "Side_Enemy"}}) {
        SCOPED_TRACE(c.name);
        // Source and target lie on opposite sides on purpose: a side read from the target would
        // give the other name. The expected effectPath is the resolved name, without "Fx/".
        BattleEffect* e = manager->playEffectInSlot(flow.get(), "Fx/Side_[PE]", "", fieldSlot(c.sourceIsPlayer, 1).get(),
                                                    fieldSlot(!c.sourceIsPlayer, 1).get(), {}, true,
                                                    BattleViewLayer::ABILITY_VFX, true);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->effectPath, c.effect);
    }
    // at a position the name is always the player's
    BattleEffect* e = manager->playEffectAtPosition(flow.get(), "Side_[PE]",
                                                    &side(false).slots[1]->gameObject(), true,
                                                    BattleViewLayer::ABILITY_VFX);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->effectPath, "Side_Player");
}

TEST_F(EffectsManagerTest, AnUnresolvedOrMissingNameWarnsAndQueuesNothing) {
    effectTemplate("Blast4", 0.5f);
    // Taken before the play and compared after it, so the check does not depend on what the queue
    // holds.
    const auto before = pending();
    // Value 1 is below both 2 and 4, so the name stays "Blast[2,4]". No template has that name,
    // hence the warning, no effect and no pause, although "Blast4" is registered.
    EXPECT_EQ(manager->playEffectInSlot(flow.get(), "Blast[2,4]", "", fieldSlot(true, 1).get(),
                                        fieldSlot(false, 1).get(), 1, true, BattleViewLayer::ABILITY_VFX,
                                        true),
              nullptr);
    EXPECT_TRUE(log.contains("Could not find effect at path 'Blast[2,4]'"));
    EXPECT_EQ(pending(), before);
    // The same path with value 9 resolves to 4, the greatest threshold, and finds the template.
    // Its pause goes to the head, before the fixture's 9.
    BattleEffect* e = manager->playEffectInSlot(flow.get(), "Blast[2,4]", "", fieldSlot(true, 1).get(),
                                                fieldSlot(false, 1).get(), 9, true,
                                                BattleViewLayer::ABILITY_VFX, true);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->effectPath, "Blast4");
    EXPECT_EQ(pending(), (std::vector<std::string>{"pause 0.5", "pause 9"}));
}

TEST_F(EffectsManagerTest, PausesGoFirstOrLastAndGroupsPauseOnlyForTheirLast) {
    effectTemplate("Flash", 0.5f);
    effectTemplate("Group", 0.25f, false, true);
    engine::GameObject* at = &side(true).slots[1]->gameObject();
    manager->playEffectAtPosition(flow.get(), "Flash", at, false, BattleViewLayer::ABILITY_VFX);
    manager->playEffectAtPosition(flow.get(), "Flash", at, true, BattleViewLayer::ABILITY_VFX);
    // Four targets, slots 1 to 4, but only the call with i == 3 is flagged as the last of its
    // group. With onlyPauseForLast the first three queue nothing; otherwise 0.25 would be listed
    // four times.
    for (int i = 0; i < 4; ++i)
        manager->playEffectInSlot(flow.get(), "Group", "", fieldSlot(true, 1).get(),
                                  fieldSlot(false, 1 + i).get(), {}, true,
                                  BattleViewLayer::ABILITY_VFX, i == 3);
    // Step by step: the appended Flash gives 9, 0.5; the inserted one gives 0.5, 9, 0.5; the last
    // of the group goes in front of them all with 0.25.
    EXPECT_EQ(pending(),
              (std::vector<std::string>{"pause 0.25", "pause 0.5", "pause 9", "pause 0.5"}));
}

TEST_F(EffectsManagerTest, AProjectilesPausesAndWaitComeInTheirOrder) {
    effectTemplate("Source", 0.1f);
    effectTemplate("Impact", 0.2f);
    effectTemplate("Bolt", 0.3f, true);
    // the projectile names its source and impact, the impact played at the start
    manager->effectTemplates.clear();
    // This first flight only serves to get hold of the instance, because the template helper sets
    // no source or impact effect.
    BattleEffect* e = manager->playEffectInSlot(flow.get(), "Bolt", "", fieldSlot(true, 1).get(),
                                                fieldSlot(false, 1).get(), {}, true,
                                                BattleViewLayer::ABILITY_VFX, true);
    ASSERT_NE(e, nullptr);
    // a second flight of the same projectile, now with its parts
    auto* bolt = dynamic_cast<ProjectileBattleEffect*>(e);
    ASSERT_NE(bolt, nullptr);
    // Drops what the first flight queued and puts the marker back, so the final list shows the
    // second flight alone.
    board.battle->actions.clear();
    board.battle->AddAction(std::make_shared<ActionPause>(flow.get(), 9.f));
    // Ends the first flight, which sends the instance back to the cache. Without this the second
    // play would find nothing idle and make a new projectile that lacks the parts set below.
    bolt->hide();
    bolt->sourceEffect = "Source";
    bolt->impactEffect = "Impact";
    bolt->playImpactEffectOnStart = true;
    BattleEffect* again = manager->playEffectInSlot(flow.get(), "Bolt", "", fieldSlot(true, 1).get(),
                                                    fieldSlot(false, 1).get(), {}, true,
                                                    BattleViewLayer::ABILITY_VFX, true);
    EXPECT_EQ(again, e) << "the finished projectile came back from the cache";
    // Everything is inserted at the head, so the list reads backwards in time: the source's 0.1
    // went in first, then the impact's 0.2, then the wait, and the projectile's own 0.3 last. It
    // therefore runs first.
    EXPECT_EQ(pending(), (std::vector<std::string>{"pause 0.3", "wait", "pause 0.2", "pause 0.1",
                                                   "pause 9"}));
}

TEST_F(EffectsManagerTest, AProjectileFliesOnceAndReportsItsArrivalOnce) {
    effectTemplate("Impact", 0);
    effectTemplate("Bolt", 0, true);
    struct Case {
        const char* name;
        bool hideEarly;
    };
    // Carries the instance from the first pass to the second, where the same one must come back
    // with its arrival state reset.
    ProjectileBattleEffect* previous = nullptr;
    for (const Case& c : {Case{"arrives", false}, Case{"hidden before arrival", true}}) {
        SCOPED_TRACE(c.name);
        BattleEffect* e = manager->playEffectInSlot(flow.get(), "Bolt", "", fieldSlot(true, 1).get(),
                                                    fieldSlot(false, 1).get(), {}, true,
                                                    BattleViewLayer::ABILITY_VFX, true);
        auto* bolt = dynamic_cast<ProjectileBattleEffect*>(e);
        ASSERT_NE(bolt, nullptr);
        if (previous) {
            EXPECT_EQ(bolt, previous) << "the second flight reuses the cached projectile";
        }
        previous = bolt;
        // Set while the bolt is already flying, which is early enough because the impact is played
        // on arrival.
        bolt->impactEffect = "Impact";
        std::shared_ptr<ActionWaitForTargetedVFX> wait;
        // Keeps the last wait found. Each pass clears the queue at its end, so the second cannot
        // pick up the wait of the first.
        for (const auto& a : board.battle->actions)
            if (auto w = std::dynamic_pointer_cast<ActionWaitForTargetedVFX>(a))
                wait = w;
        ASSERT_NE(wait, nullptr);
        EXPECT_FALSE(wait->reachedTarget) << "a new flight has not arrived";
        // Read with the flight under way; the count must go up by exactly one, also when hide()
        // ends the flight and many frames follow.
        const int flights = bolt->flights;
        // Two frames of 0.02 make 0.04 of a flight of 0.2, so the bolt is still in the air when
        // the second case hides it.
        frames(2, 0.02);
        if (c.hideEarly)
            bolt->hide();
        // Another 0.6 of time, well past the flight. In the hidden case the wait must be released
        // as well, or the actions behind it would be held up.
        frames(30, 0.02);
        EXPECT_TRUE(wait->reachedTarget) << "its wait heard of the arrival";
        EXPECT_EQ(bolt->flights, flights + 1);
        board.battle->actions.clear();
        std::size_t impacts = 0;
        // allEffects lists idle instances along with playing ones, so an impact that has already
        // finished is still found here.
        for (const auto& ref : manager->allEffects)
            if (ref && ref->effectPath == "Impact")
                ++impacts;
        EXPECT_GE(impacts, 1u) << "the impact was played";
    }
}

TEST_F(EffectsManagerTest, PoolsAreFirstInFirstOut) {
    effectTemplate("Short", 0, false, false, 0.1f);
    effectTemplate("Long", 0, false, false, 0.1f);
    engine::GameObject* at = &side(true).slots[1]->gameObject();
    BattleEffect* first = manager->playEffectAtPosition(flow.get(), "Short", at, true, BattleViewLayer::FIELD);
    BattleEffect* second = manager->playEffectAtPosition(flow.get(), "Short", at, true, BattleViewLayer::FIELD);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(first, second) << "two at once are two instances";
    // The order of return counts, not the order of creation: the second instance is hidden at
    // once, while the first runs out during the frames below and lands behind it.
    second->hide();  // finishes first
    frames(20, 0.05);
    // Fatal on purpose, since front() on an empty deque is undefined.
    ASSERT_EQ(manager->cachedEffects["Short"].size(), 2u);
    EXPECT_EQ(manager->cachedEffects["Short"].front().get(), second);
    // An unchanged total after the next play shows that the instance came from the cache and was
    // not created.
    const std::size_t made = manager->allEffects.size();
    EXPECT_EQ(manager->playEffectAtPosition(flow.get(), "Short", at, true, BattleViewLayer::FIELD), second);
    EXPECT_EQ(manager->allEffects.size(), made) << "a pooled name creates nothing";
    EXPECT_TRUE(second->gameObject().activeSelf());
    EXPECT_FALSE(first->gameObject().activeSelf());
}

TEST_F(EffectsManagerTest, EffectsOffShowAndQueueNothing) {
    effectTemplate("Flash", 0.5f);
    effectTemplate("Bolt", 0.5f, true);
    // Both templates are registered before the switch goes off, so giving none is due to the
    // preference and not to a missing template. The projectile covers the wait as well as the
    // pause.
    UserPreferences::SetVFXEnabledPreference(0);
    const auto before = pending();
    engine::GameObject* at = &side(true).slots[1]->gameObject();
    EXPECT_EQ(manager->playEffectAtPosition(flow.get(), "Flash", at, true, BattleViewLayer::FIELD), nullptr);
    EXPECT_EQ(manager->playEffectInSlot(flow.get(), "Bolt", "", fieldSlot(true, 1).get(),
                                        fieldSlot(false, 1).get(), {}, true,
                                        BattleViewLayer::ABILITY_VFX, true),
              nullptr);
    // Not even a hidden instance may have been made.
    EXPECT_TRUE(manager->allEffects.empty());
    EXPECT_EQ(pending(), before);
}

TEST_F(EffectsManagerTest, EffectsTakeTheLayerOfTheirPlay) {
    effectTemplate("Flash", 0);
    engine::GameObject* at = &side(true).slots[1]->gameObject();
    BattleEffect* e = manager->playEffectAtPosition(flow.get(), "Flash", at, true, BattleViewLayer::FIELD);
    ASSERT_NE(e, nullptr);
    auto* r = e->gameObject().getComponentInChildren<engine::anim::ParticleRenderer>(true);
    // The layer passed to a play is not the sorting order itself: FIELD is mapped to the order for
    // effects above the field's cards.
    EXPECT_EQ(r->sortingOrder, BattleViewLayer::FIELD_CARDS_VFX_ABOVE);
    EXPECT_EQ(e->transform().position(), at->transform().position());
}

TEST_F(EffectsManagerTest, MissingTargetsAndAnchorsWarnAndGiveNone) {
    effectTemplate("Flash", 0.5f);
    // Registered under the full lower-case key, as the fixture's helper cannot set a location.
    // This effect is shown at the LAST_KILLED anchor and not at the target it is played on.
    world.engine.registerTemplate("battlevfx_anchored", [](engine::GameObject& root) {
        root.addComponent<BattleEffect>()->location = BattleEffectLocation::LAST_KILLED;
    });
    EXPECT_EQ(manager->playEffectAtPosition(flow.get(), "Flash", nullptr, true, BattleViewLayer::FIELD), nullptr);
    EXPECT_TRUE(log.contains("Failed to show effect, targetTransform is null"));
    EXPECT_EQ(manager->playEffectInSlot(flow.get(), "Flash", "", nullptr, nullptr, {}, true,
                                        BattleViewLayer::FIELD, true),
              nullptr);
    EXPECT_TRUE(log.contains("Failed to show effect, slot is null"));
    // With the anchors gone the valid target does not help: the effect has nowhere to be shown, so
    // the play warns, gives none and leaves the queue alone.
    manager->locationReferences.clear();
    const auto before = pending();
    EXPECT_EQ(manager->playEffectAtPosition(flow.get(), "anchored", &side(true).slots[1]->gameObject(), true,
                                            BattleViewLayer::FIELD),
              nullptr);
    EXPECT_TRUE(log.contains("Could not find location reference for LAST_KILLED"));
    EXPECT_EQ(pending(), before);
}

TEST_F(EffectsManagerTest, DamageNumbersFloatOverTheSlot) {
    struct Case {
        int damage;
        const char* text;  // none: nothing shown
    };
    // Only damage above zero is shown, with a minus sign in front: 7 reads "-7", while 0 and -3
    // take no widget from the pool.
    for (const Case& c : {Case{7, "-7"}, Case{1, "-1"}, Case{0, nullptr}, Case{-3, nullptr}}) {
        SCOPED_TRACE(c.damage);
        const std::size_t before = manager->damageHitCache.visibleCount();
        manager->showDamageHit(c.damage, *fieldSlot(false, 2));
        if (!c.text) {
            EXPECT_EQ(manager->damageHitCache.visibleCount(), before);
            continue;
        }
        ASSERT_EQ(manager->damageHitCache.visibleCount(), before + 1);
        DamageHit* hit = manager->damageHitsParent->getComponentInChildren<DamageHit>();
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(hit->text->text(), c.text);
        // The value of DAMAGE_HIT_SCALE, which the number is expected to have as soon as it is
        // shown.
        EXPECT_FLOAT_EQ(hit->transform().localScale().x, 0.7f);
        EXPECT_EQ(hit->transform().position(), side(false).slots[2]->transform().position());
        // 30 frames of 0.05 give the number 1.5 to finish. It has to be back before the next case,
        // which takes its own count first and looks up a single DamageHit under the parent.
        frames(30, 0.05);
        EXPECT_EQ(manager->damageHitCache.visibleCount(), before) << "back in its pool";
    }
}

TEST_F(EffectsManagerTest, EveryPlaceholderTemplateMakesAnEffect) {
    engine::GameObject* at = &side(true).slots[1]->gameObject();
    // No template is registered in this test: every name in the spec list must already resolve on
    // a freshly built screen.
    for (const auto& spec : battleEffectTemplateSpecs()) {
        SCOPED_TRACE(spec.name);
        BattleEffect* e = manager->playEffectAtPosition(flow.get(), spec.name, at, true, BattleViewLayer::FIELD);
        ASSERT_NE(e, nullptr);
        EXPECT_FLOAT_EQ(e->pause, spec.pause);
        EXPECT_EQ(e->persistent, spec.persistent);
        // Compared as a flag in both directions, so a spec that is not a projectile must not
        // produce one either; the same holds for reach effects below.
        EXPECT_EQ(dynamic_cast<ProjectileBattleEffect*>(e) != nullptr, spec.projectile);
        EXPECT_EQ(dynamic_cast<ReachAttackBattleEffect*>(e) != nullptr, spec.reach);
    }
}

TEST_F(EffectsManagerTest, AReachEffectPlayedInTheAttackersCardNamesItsTargetsParts) {
    // The player's champion attacks.
    const std::string attacker = board.a->champion()->id;
    ASSERT_NE(cards().GetCardViewByInstanceId(attacker), nullptr);
    // The part names are read from an effect that has been played, so there is nothing to give
    // before the first play.
    EXPECT_EQ(screen->reachAttackEffect("Ability/ReachSweep"), std::nullopt) << "not played yet";
    // Goes through the screen and not the manager, with the attacker named by instance id and
    // without a flow context.
    screen->playEffectInCard(nullptr, "Ability/ReachSweep", attacker, BattleViewLayer::ABILITY_VFX);
    const std::optional<ReachAttackEffect> reach = screen->reachAttackEffect("Ability/ReachSweep");
    ASSERT_TRUE(reach);
    EXPECT_EQ(reach->mainTargetEffect, "Ability/ReachSweep_Main");
    EXPECT_EQ(reach->leftTargetEffect, "Ability/ReachSweep_Left");
    EXPECT_EQ(reach->rightTargetEffect, "Ability/ReachSweep_Right");
    // Another effect in the card is no reach effect.
    screen->playEffectInCard(nullptr, "Generic/Hit", attacker, BattleViewLayer::ABILITY_VFX);
    // An effect that plays but is not a reach effect gives none, the same answer as for one that
    // has not been played.
    EXPECT_EQ(screen->reachAttackEffect("Generic/Hit"), std::nullopt);
    // A part plays in the target's slot.
    const std::size_t before = manager->playingCount();
    // The two effects in the attacker's card may still be playing, so the part is recognised by
    // the count going up by one.
    screen->playReachTargetEffect(reach->leftTargetEffect, attacker, *fieldSlot(false, 1),
                                  BattleViewLayer::ABILITY_VFX, true);
    EXPECT_EQ(manager->playingCount(), before + 1);
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(EffectsManagerTest, APlaceholderPlaysItsLifetimeThenGoesBackToTheCache) {
    engine::GameObject* at = &side(true).slots[1]->gameObject();
    BattleEffect* e = manager->playEffectAtPosition(flow.get(), "Generic/GainMana", at, true,
                                                    BattleViewLayer::FIELD);
    ASSERT_NE(e, nullptr);
    // 0.1 into the effect, still within its lifetime; the 40 frames further down add 2.0 and take
    // it past its end.
    frames(2, 0.05);
    EXPECT_TRUE(e->gameObject().activeSelf());
    EXPECT_TRUE(e->isPlaying());
    EXPECT_GE(manager->playingCount(), 1u);
    // The line carries the resolved name without "Generic/", followed by the sorting order the
    // effect got for the FIELD layer.
    EXPECT_NE(manager->describePlaying().find("GainMana order=108"), std::string::npos)
        << manager->describePlaying();
    frames(40, 0.05);
    EXPECT_FALSE(e->gameObject().activeSelf());
    EXPECT_GE(manager->cachedEffects["GainMana"].size(), 1u);
    const auto& idle = manager->cachedEffects["GainMana"];
    // Searched through the whole queue, since other idle instances of the same name may stand
    // before this one.
    EXPECT_TRUE(std::any_of(idle.begin(), idle.end(), [&](const auto& r) { return r.get() == e; }));
}

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST_F(EffectsManagerTest, LeavingTheBattleHandsSharedEffectsToTheSharedCache) {
    engine::GameObject* cacheObject = world.engine.createObject("SharedCache");
    auto* shared = cacheObject->addComponent<SharedCache>();
    // The SharedCacheItem is what makes an effect shared, and its key is the one it is pulled by
    // later. The "Local" template below has no such item and serves as the counterpart.
    world.engine.registerTemplate("battlevfx_kept", [](engine::GameObject& root) {
        root.addComponent<BattleEffect>()->persistent = true;
        root.addComponent<SharedCacheItem>()->key = "battlevfx_kept";
    });
    effectTemplate("Local", 0);
    engine::GameObject* at = &side(true).slots[1]->gameObject();
    BattleEffect* kept = manager->playEffectAtPosition(flow.get(), "kept", at, true, BattleViewLayer::FIELD);
    BattleEffect* local = manager->playEffectAtPosition(flow.get(), "Local", at, true, BattleViewLayer::FIELD);
    ASSERT_TRUE(kept && local);
    screen->moveAllVFXToSharedCache();
    // Pulling by type and key must give back the very object that was played, not a new one made
    // from the template.
    EXPECT_EQ(shared->pullOne(SharedCacheType::BATTLE_VFX, "battlevfx_kept"), &kept->gameObject());
    EXPECT_NE(local->gameObject().parent(), kept->gameObject().parent())
        << "an effect without a shared-cache item stays with the screen";
    // Created by this test and not by the fixture, so the test removes it too.
    world.engine.destroy(cacheObject);
}

}  // namespace
}  // namespace qm
