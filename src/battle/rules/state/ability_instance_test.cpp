/*
 * Pins down how an ability instance numbers itself, counts its duration, is copied onto a slot and
 * decides whether a log entry gets a target. The cases run on the shared battle fixture, which
 * supplies the cards and instances. Ids come from a counter outside the instance, so the order in
 * which instances are built matters.
 */
#include <gtest/gtest.h>

#include "battle/rules/state/battle_test_fixture.h"
#include "battle/rules/state/fighting_cards.h"

namespace qm {
namespace {

using AbilityInstanceTest = testing::BattleTest;

TEST_F(AbilityInstanceTest, IdsAreTheCounterFollowedByTheTemplate) {
    for (int i = 0; i < 4; ++i)
        BattleHooks::nextInstanceId();
    const auto heal = std::make_shared<Ability>();
    heal->templateName = AbilityTemplateName::HEAL;
    // The loop has used up numbers 1 to 4, so the next instance built takes 5 and the one after it
    // 6. An extra instance built earlier in this test would shift both.
    EXPECT_EQ(AbilityInstance(heal).id, "5HEAL");
    EXPECT_EQ(AbilityInstance(heal).id, "6HEAL");
    AbilityInstance none(nullptr);
    EXPECT_EQ(none.id, "null");
}

TEST_F(AbilityInstanceTest, Durations) {
    const auto make = [](int duration) {
        auto ability = std::make_shared<Ability>();
        ability->duration = duration;
        return AbilityInstance(ability);
    };
    auto zero = make(0), endless = make(-1), twice = make(2);
    EXPECT_EQ(zero.currentDuration, 0);
    endless.decreaseDuration();
    // A duration of -1 has no end: counting down leaves it at -1.
    EXPECT_EQ(endless.currentDuration, -1);
    EXPECT_FALSE(twice.IsAlreadyExecuted());
    twice.decreaseDuration();
    // One step from 2 to 1 already counts as executed, though a turn remains.
    EXPECT_TRUE(twice.IsAlreadyExecuted());
}

TEST_F(AbilityInstanceTest, AttachedCopiesShareNothing) {
    const auto source = ally()->attachedAbilities.front();
    source->AddTarget("someone");
    source->ability->restorable = true;
    source->ability->attachable = std::make_shared<Attachable>();
    const auto target = std::make_shared<CardSlot>(1, "t", 1, SlotArea::FIELD);

    const auto onEmpty = source->cloneToAttach(target.get());
    EXPECT_TRUE(onEmpty->targetList.empty());
    target->card = ally("ally_ogre");
    const auto copy = source->cloneToAttach(target.get());
    // The target list is made afresh from the slot's card; "someone", added to the source, is not
    // carried over.
    EXPECT_EQ(copy->targetList, std::vector<std::string>{target->card->id});
    EXPECT_TRUE(copy->attached && copy->ableToRestore);
    EXPECT_FALSE(copy->specialAbility);
    EXPECT_EQ(copy->refId, source->id);
    EXPECT_EQ(copy->ability->attachable, nullptr);
    EXPECT_NE(source->ability->attachable, nullptr);

    const double from = source->ability->costFrom;
    copy->stackWith(*copy);
    EXPECT_EQ(source->ability->costFrom, from);
    EXPECT_EQ(copy->stackedAbilities, 1);
}

TEST_F(AbilityInstanceTest, LogTargetsOfMorphAbilities) {
    for (const auto& [name, expected] : std::vector<std::pair<std::string, bool>>{
             {"Become Vast", true}, {"Turn Loyal", true}, {"Shrink", false}}) {
        const auto morph = instanceOf(AbilityTemplateName::MORPH_ADD, name);
        EXPECT_EQ(morph->shouldAddLogEntryTarget(), expected) << name;
    }
    // The name decides only for the morph template: "Shrink" gives false there and true for
    // damage.
    EXPECT_TRUE(instanceOf(AbilityTemplateName::DAMAGE, "Shrink")->shouldAddLogEntryTarget());
}

}  // namespace
}  // namespace qm
