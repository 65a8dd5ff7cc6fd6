/*
 * Exercises the zone animator alone in a small UI world first, then inside a full battle screen.
 * The isolated cases call setFlying, step the engine by hand and then read the animator's state
 * and the glow object's active flag. The screen case reaches the same component by the routes play
 * uses: a status refresh, a dropped card and a cleared zone.
 */
#include "battle/view/drop_zone_animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/flow/actions/action_update_status.h"
#include "battle/view/board/battle_board_clips.h"
#include "battle/view/testing/battle_screen_fixture.h"
#include "engine/anim/animator.h"
#include "engine/game_object.h"
#include "ui/card_battle_refs.h"

namespace qm {
namespace {

using engine::anim::Animator;

// Members initialise in declaration order, so object exists before the animator and look that are
// built from it. zone is added only in the constructor body, after the Animator, because its awake
// searches the same object for one.
struct AnimatedZone {
    engine::testing::UiWorld world;
    engine::GameObject* object = engine::GameObject::create("Zone");
    Animator* animator =
        object->addComponent<Animator>(BoardClips::controller(BoardClips::DROP_ZONE));
    engine::GameObject* look = engine::GameObject::create("Flying", object);
    DropZoneAnimator* zone = nullptr;

    AnimatedZone() {
        zone = object->addComponent<DropZoneAnimator>();
        zone->look = look;
        look->setActive(false);  // as the board's slots start
        // A step of zero seconds runs one engine frame without adding clip time before a case
        // begins.
        world.engine.step(0.0);
    }
    std::string state() const { return std::string(animator->currentState().name); }
    void frame(double dt = 1.0 / 60) { world.engine.step(dt); }
};

TEST(DropZoneAnimator, TakesTheAnimatorOnItsOwnObjectUnlessGivenOne) {
    engine::testing::UiWorld world;
    engine::GameObject* object = engine::GameObject::create("Zone");
    auto* own = object->addComponent<Animator>();
    // Read straight after addComponent with no frame stepped, so awake must already have filled
    // the reference.
    EXPECT_EQ(object->addComponent<DropZoneAnimator>()->animator.get(), own);

    engine::GameObject* bare = engine::GameObject::create("Bare");
    auto* none = bare->addComponent<DropZoneAnimator>();
    EXPECT_EQ(none->animator.get(), nullptr);
    none->setFlying(true);
    EXPECT_TRUE(none->flying) << "without an animator the value is still kept";
    none->updateAnimator();  // nothing to fire: no fault either
}

TEST(DropZoneAnimator, FiresFlyingOrLandOnlyWhenTheValueChanges) {
    struct Case {
        const char* name;
        std::vector<bool> values;  // setFlying calls, two frames of 0.05 s after each
        const char* state;
        bool lookShown;
    };
    const Case cases[] = {
        {.name = "a new zone stands landed", .values = {}, .state = "land", .lookShown = false},
        {.name = "a flier arrives", .values = {true}, .state = "flying", .lookShown = true},
        {.name = "the same answer twice", .values = {true, true}, .state = "flying",
         .lookShown = true},
        {.name = "it lands", .values = {true, false}, .state = "land", .lookShown = false},
        {.name = "landing a landed zone", .values = {false}, .state = "land",
         .lookShown = false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AnimatedZone z;
        z.frame(0.05);
        for (const bool value : c.values) {
            z.zone->setFlying(value);
            z.frame(0.05);
            z.frame(0.05);
        }
        EXPECT_EQ(z.state(), c.state);
        // c.state is a const char*, so the literal is wrapped in a std::string to compare text and
        // not pointers.
        EXPECT_EQ(z.zone->flying, c.state == std::string("flying"));
        EXPECT_EQ(z.look->activeSelf(), c.lookShown);
    }
}

TEST(DropZoneAnimator, ARepeatedValueNeitherRestartsTheClipNorLeavesATrigger) {
    // With true, the first setFlying fires a trigger and the second must not. With false, neither
    // call differs from the initial value, so the land clip should run on undisturbed.
    for (const bool value : {true, false}) {
        SCOPED_TRACE(value ? "flying" : "landed");
        AnimatedZone z;
        z.zone->setFlying(value);
        z.frame(0.05);
        z.frame(0.05);
        const double before = z.animator->currentState().time;
        z.zone->setFlying(value);
        z.frame(0.05);
        z.frame(0.05);
        EXPECT_GT(z.animator->currentState().time, before) << "a restart would start from 0";
        // Fired by hand, the trigger does restart it: the test above can tell.
        z.zone->updateAnimator();
        z.frame(0.05);
        z.frame(0.05);
        // Four frames of 0.05 s have passed since before was read, so an uninterrupted clip would
        // stand near before + 0.2. A time under before + 0.05 shows that the trigger restarted it.
        EXPECT_LT(z.animator->currentState().time, before + 0.05);
    }
}

using testing::BattleScreenTest;
class FlyingZoneTest : public BattleScreenTest {};

TEST_F(FlyingZoneTest, AFieldSlotShowsTheFlyingLookWhileItHoldsAFlier) {
    build(Json::parse(R"({"a": {"field": {"2": {"card": "ally_imp", "id": "imp"}}}})"));
    frames(1);
    BattleViewUserReferences& player = side(true);
    // Asserted, not expected: slots[2] is dereferenced below and needs at least three entries.
    ASSERT_GT(player.slots.size(), 2u);
    EXPECT_FALSE(player.slots[0]->canFly()) << "a champion's place never flies";
    // Index 2 matches the "2" under field in the JSON, and the same place is fetched from the
    // board below as aF2.
    BattleDropZone& zone = *player.slots[2];
    ASSERT_TRUE(zone.canFly());
    engine::GameObject* look = zone.animator->look.get();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->parent(), &zone.gameObject());
    EXPECT_FALSE(look->activeSelf());

    // The card's view in the slot: a status refresh of a flier flies its zone.
    auto card = board.slot("aF2")->card;
    auto* fighter = card->asAttackCard();
    ASSERT_NE(fighter, nullptr);
    // Takes the card's registered view if there is one and creates it otherwise, so the drop below
    // has an object either way.
    CardBattleRefs* view = cards().GetCardViewByInstanceId(card->id);
    if (!view)
        view = cards().GetNewCard(card, SlotType::CHALLENGER_SLOT, 2, true, false);
    ASSERT_NE(view, nullptr);
    zone.DropObject(view->gameObject());
    struct Step {
        const char* name;
        bool flight;
        bool flying;
    };
    const Step steps[] = {
        {.name = "a flier", .flight = true, .flying = true},
        {.name = "still a flier", .flight = true, .flying = true},
        {.name = "its flight lost", .flight = false, .flying = false},
        {.name = "flying again", .flight = true, .flying = true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Changes only the rule state; the refresh on the next line has to carry it to the zone.
        fighter->flight = step.flight;
        ActionUpdateStatus::updateStatusIconAndEffects(screen, card->id, *card, board.a);
        frames(2, 0.05);
        EXPECT_EQ(zone.isFlying(), step.flying);
        // activeInHierarchy also requires active parents, so this is stricter than the activeSelf
        // checks used elsewhere in the test.
        EXPECT_EQ(look->activeInHierarchy(), step.flying);
    }

    // A card dropped into the zone lands it; so does clearing it.
    zone.DropObject(view->gameObject());
    // The last step ended in flight, so the landed state expected here comes from the drop.
    frames(2, 0.05);
    EXPECT_FALSE(zone.isFlying());
    EXPECT_FALSE(look->activeSelf());
    // Raised again by hand, because clearing a zone that has already landed would prove nothing.
    zone.setFlying(true);
    frames(2, 0.05);
    EXPECT_TRUE(look->activeSelf());
    zone.clearObject();
    frames(2, 0.05);
    EXPECT_FALSE(look->activeSelf());
}

}  // namespace
}  // namespace qm
