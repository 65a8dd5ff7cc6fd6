#include "battle/rules/state/battle_definitions.h"

#include <gtest/gtest.h>

#include <vector>

#include "battle/rules/state/battle_test_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/content_lookup.h"
#include "core/content/equipment.h"
#include "core/content/record_json.h"
#include "core/content/relic.h"

namespace qm {
namespace {

using BattleDefinitionsTest = testing::BattleTest;

// Every kind that shares: instances of one content definition hold one read-only copy.
TEST_F(BattleDefinitionsTest, InstancesOfOneContentDefinitionShareOneBattleCopy) {
    const std::vector<std::shared_ptr<Card>> sources{def("ally_imp"), def("spell_bolt"),
                                                     tryGet<Equipment>("eq_ward"),
                                                     tryGet<Relic>("relic_amulet")};
    for (const auto& source : sources) {
        ASSERT_NE(source, nullptr);
        SCOPED_TRACE(source->idString);
        const auto first = CardInstance::BuildCardInstance("i-1", *source, false);
        const auto second = CardInstance::BuildCardInstance("i-2", *source, false);
        ASSERT_TRUE(first && second);
        EXPECT_NE(first->card, source);  // the battle form, not the content record
        EXPECT_EQ(first->card, second->card);
        EXPECT_EQ(first->card->idString, source->idString);
        ASSERT_FALSE(first->card->abilities.empty());
        for (const auto& ability : first->card->abilities)
            EXPECT_TRUE(ability->sharedByCopies());
        // A card built from the battle form (a copy, a discard's remake) shares it too.
        EXPECT_EQ(CardInstance::BuildCardInstance("i-3", *first->card, false)->card, first->card);
        // The form written out is the copy each instance made before: same keys, same values.
        EXPECT_EQ(toJson(*first->card), toJson(*source->cloneForBattle()));
    }
}

TEST_F(BattleDefinitionsTest, ARuleThatChangesAnAbilityChangesOnlyItsOwnCopy) {
    const auto first = ally();
    const auto second = ally();
    ASSERT_EQ(first->card, second->card);
    auto& changed = first->attachedAbilities.front()->ownAbility();
    changed.summonAlly = "ally_ogre";
    EXPECT_NE(first->attachedAbilities.front()->ability, second->attachedAbilities.front()->ability);
    EXPECT_EQ(second->attachedAbilities.front()->ability->summonAlly, "");
    EXPECT_EQ(first->card->abilities.front()->summonAlly, "");
    EXPECT_EQ(def("ally_imp")->abilities.front()->summonAlly, "");
}

TEST_F(BattleDefinitionsTest, HandMadeAndChampionDefinitionsKeepACopyPerInstance) {
    // A definition changed by hand is not the content record: each instance copies it.
    auto own = def("ally_imp")->cloneForBattle();
    own->mana = 7;
    const auto first = CardInstanceAlly::BuildNew("i-1", *own);
    const auto second = CardInstanceAlly::BuildNew("i-2", *own);
    EXPECT_NE(first->card, second->card);
    EXPECT_EQ(first->card->mana, 7);
    EXPECT_EQ(first->manaCost, 7);
    EXPECT_FALSE(first->card->abilities.front()->sharedByCopies());

    // A champion's strength and health come from the battle's record, on its own copy.
    ChampionInstanceData data;
    data.id = "champ_hero";
    data.instanceId = "c-1";
    data.strength = 9;
    data.health = 41;
    const auto hero = CardInstanceChampion::BuildNew(data, nullptr);
    data.instanceId = "c-2";
    data.health = 12;
    const auto other = CardInstanceChampion::BuildNew(data, nullptr);
    ASSERT_TRUE(hero && other);
    EXPECT_NE(hero->card, other->card);
    EXPECT_EQ(hero->LoadMaxHealth(), 41);
    EXPECT_EQ(other->LoadMaxHealth(), 12);
}

TEST_F(BattleDefinitionsTest, ANewBattleOrNewContentMakesNewCopies) {
    const auto before = ally();
    clearBattleDefinitions();
    const auto afterClear = ally();
    EXPECT_NE(before->card, afterClear->card);
    EXPECT_EQ(ally()->card, afterClear->card);

    // New content, perhaps at the same address: never the old content's copy.
    sample::installContent();
    const auto reinstalled = ally();
    EXPECT_NE(reinstalled->card, afterClear->card);
    EXPECT_EQ(ally()->card, reinstalled->card);
}

}  // namespace
}  // namespace qm
