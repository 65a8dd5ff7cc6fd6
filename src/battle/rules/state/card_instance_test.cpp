/*
 * Checks the state a card carries through a battle: what it takes from its definition, how its
 * fields are reached by name, and what the strength, shield, ability-list and cloning operations
 * leave behind. Cards come from the fixture's helpers, from stored content or from plain
 * constructors, and the tests often write members directly to reach a state before calling the
 * operation under test. Expected figures such as 5 health or 23 flags follow the sample content
 * and the field tables, so a change to either has to be matched here.
 */
#include <functional>

#include <gtest/gtest.h>

#include "battle/rules/state/battle_test_fixture.h"
#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/content_lookup.h"
#include "core/content/record_json.h"

namespace qm {
namespace {

using CardInstanceTest = testing::BattleTest;

TEST_F(CardInstanceTest, NewAllyStartsFromItsDefinition) {
    const auto imp = ally();
    EXPECT_EQ(imp->strengthRate, 1);
    EXPECT_EQ(imp->attackCount, 0);
    EXPECT_EQ(imp->maxHealth, 5);
    EXPECT_EQ(imp->healthCurrent, 5);
    EXPECT_EQ(imp->strengthCurrent, 2);
    EXPECT_EQ(imp->currentLevel, 1);
    EXPECT_EQ(imp->manaCost, 1);
    EXPECT_EQ(imp->specification, "Loyal");
    EXPECT_NE(imp->card, def("ally_imp"));  // its own copy of the definition
    // Fatal rather than an expectation, because the next lines index the list and would read past
    // its end if it came up short.
    ASSERT_EQ(imp->attachedAbilities.size(), 2u);
    EXPECT_TRUE(imp->attachedAbilities[0]->specialAbility);
    EXPECT_EQ(imp->attachedAbilities[0]->ownerId, imp->id);

    // Every status flag, counted off the field table: 23, all false.
    const auto& table = imp->fieldTable();
    // The flags are taken as one unbroken run of the table, from "giant" to "dead". Both ends
    // count, hence the + 1 below. A new flag placed between them changes the 23, and a field that
    // is not a bool placed there fails the read in the loop.
    const auto first = std::find_if(table.begin(), table.end(),
                                    [](const FieldInfo& f) { return f.name == "giant"; });
    const auto last = std::find_if(table.begin(), table.end(),
                                   [](const FieldInfo& f) { return f.name == "dead"; });
    // The loop below dereferences last, so a missing "dead" must stop the test here. A missing
    // "giant" needs no such guard: first would be the table's end, the count would miss 23 and the
    // loop would not run.
    ASSERT_NE(last, table.end());
    EXPECT_EQ(last - first + 1, 23);
    for (auto f = first; f <= last; ++f) {
        // Starts true, the opposite of what is expected, so a read that reports success without
        // storing a value still fails the check.
        bool flag = true;
        ASSERT_TRUE(readBoolField(imp->fieldRef(f->name), flag)) << f->name;
        EXPECT_FALSE(flag) << f->name;
    }
}

TEST_F(CardInstanceTest, FieldTablesListEveryKindsFieldsWithTheBaseFields) {
    const auto imp = ally();
    const auto& table = imp->fieldTable();
    // Matches name, type and access together, so a field listed under the right name but with the
    // wrong type or access counts as absent.
    const auto has = [&table](std::string_view name, FieldType type, FieldAccess access) {
        return std::find(table.begin(), table.end(), FieldInfo{name, type, access}) != table.end();
    };
    EXPECT_TRUE(has("healthCurrent", FieldType::Int32, FieldAccess::ReadWrite));
    EXPECT_TRUE(has("frozen", FieldType::Bool, FieldAccess::ReadWrite));
    EXPECT_TRUE(has("specification", FieldType::Text, FieldAccess::ReadWrite));
    EXPECT_TRUE(has("card", FieldType::Reference, FieldAccess::Reference));
    EXPECT_TRUE(has("lastAttackerSlot", FieldType::SlotReference, FieldAccess::Reference));
    // The first and last names pin the order of the table as well as its content.
    EXPECT_EQ(table.front().name, "maxHealth");
    EXPECT_EQ(table.back().name, "cachedKeywords");

    CardInstanceChampion champion;
    // Compared with the ally's table, so a field added to both kinds leaves the 15 alone, while
    // one added to the champion alone changes it.
    EXPECT_EQ(champion.fieldTable().size(), table.size() + 15);
    EXPECT_EQ(AbilityInstance::fieldTable().size(), 25u);

    // The templates' by-name access reaches the very members.
    EXPECT_TRUE(writeIntField(imp->fieldRef("healthCurrent"), 1));
    EXPECT_TRUE(writeBoolField(imp->fieldRef("frozen"), true));
    EXPECT_TRUE(writeTextField(imp->fieldRef("specification"), "flight"));
    // 1LL << 40 is 1099511627776, far beyond 32 bits. The write still reports success and the
    // field ends at the largest int32, 2147483647, instead of wrapping round to 0.
    EXPECT_TRUE(writeIntField(imp->fieldRef("manaCost"), 1LL << 40));
    EXPECT_EQ(imp->healthCurrent, 1);
    EXPECT_TRUE(imp->frozen);
    // HasFlight answers from the specification text, so the by-name write of "flight" above is
    // enough to turn it on.
    EXPECT_TRUE(imp->HasFlight());
    EXPECT_EQ(imp->manaCost, std::numeric_limits<std::int32_t>::max());
    // A write is refused with false when the field is of another type, even for a 1 that could
    // pass as true, and also when no field has that name.
    EXPECT_FALSE(writeIntField(imp->fieldRef("frozen"), 1));
    EXPECT_FALSE(writeIntField(imp->fieldRef("noSuchField"), 1));
}

TEST_F(CardInstanceTest, OnlyAlliesAndChampionsAreAttackCards) {
    struct Case {
        const char* name;
        std::shared_ptr<CardInstance> card;
        bool attacks;
    };
    const std::vector<Case> cases = {
        {.name = "an ally", .card = std::make_shared<CardInstanceAlly>(), .attacks = true},
        {.name = "a champion", .card = std::make_shared<CardInstanceChampion>(), .attacks = true},
        {.name = "a sorcery", .card = std::make_shared<CardInstanceSpell>(), .attacks = false},
        {.name = "an equipment", .card = std::make_shared<EquipmentInstance>(), .attacks = false},
        {.name = "a relic", .card = std::make_shared<RelicInstance>(), .attacks = false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The const reference selects the const overload, while c.card selects the other one, so
        // both are exercised.
        const CardInstance& asConst = *c.card;
        // Checked against the table first: two null answers would agree with each other below even
        // for an ally.
        EXPECT_EQ(c.card->asAttackCard() != nullptr, c.attacks);
        // The very object, as the cast finds it, through both overloads.
        EXPECT_EQ(c.card->asAttackCard(), dynamic_cast<CardInstanceAttack*>(c.card.get()));
        EXPECT_EQ(asConst.asAttackCard(), dynamic_cast<const CardInstanceAttack*>(&asConst));
    }
}

TEST_F(CardInstanceTest, StrengthAndFreezeRules) {
    const auto imp = ally();
    imp->strengthCurrent = 5;
    // Weakness masks the strength without spending it: GetStrength gives 0 while strengthCurrent
    // stays 5, so the 5 returns once the flag is cleared.
    imp->weakened = true;
    EXPECT_EQ(imp->GetStrength(), 0);
    imp->weakened = false;
    EXPECT_EQ(imp->GetStrength(), 5);
    EXPECT_FALSE(imp->IsFrozen());
    // A strength rate of 0 is enough to count as frozen. The frozen flag itself is not touched in
    // this test.
    imp->strengthRate = 0;
    EXPECT_TRUE(imp->IsFrozen());
    imp->strengthRate = 1;
    imp->setSummoningSickness();
    EXPECT_FALSE(imp->canAttack());
    imp->removeSummoningSickness();
    EXPECT_TRUE(imp->canAttack());
}

TEST_F(CardInstanceTest, BrokenShieldTakesItsSpentShieldAbilitiesOff) {
    const auto imp = ally();
    // Drops the abilities the ally was built with, so the counts below cover just the three
    // shields.
    imp->attachedAbilities.clear();
    auto spent = instanceOf(AbilityTemplateName::SHIELD);
    spent->decreaseDuration();
    auto fresh = instanceOf(AbilityTemplateName::SHIELD);
    auto repeatable = instanceOf(AbilityTemplateName::SHIELD);
    repeatable->ability->repeatable = true;
    // Runs down like the first shield, yet is expected to stay, because its ability is marked
    // repeatable. The other survivor stays because its duration was not lowered.
    repeatable->decreaseDuration();
    imp->AddAttachedAbilities({spent, fresh, repeatable});

    imp->absorbCurrent = 0;
    // The shield stands at 2 afterwards, so nothing is taken off, not even the spent ability.
    // Removal waits until the shield is gone.
    imp->setCurrentShieldAbsorb(2);
    EXPECT_EQ(imp->attachedAbilities.size(), 3u);
    imp->absorbCurrent = 4;
    // The argument is the new value and not a change to the old one: adding -3 to 4 would leave 1.
    // A value below zero ends as 0, which breaks the shield and removes the spent ability.
    imp->setCurrentShieldAbsorb(-3);
    EXPECT_EQ(imp->absorbCurrent, 0);
    EXPECT_EQ(imp->attachedAbilities, (AbilityInstanceList{fresh, repeatable}));
}

TEST_F(CardInstanceTest, EveryNewAbilityInstanceNamesItsOwner) {
    struct Owner {
        std::string id, name, translated, image;
        CardType type;
    };
    // Each case pairs a way to make a card with a way to get its abilities and the owner they
    // should name. The owner is worked out from the finished card, since its id is not known until
    // then.
    struct Case {
        const char* name;
        std::function<CardInstancePtr()> make;
        std::function<AbilityInstanceList(const CardInstance&)> abilities;
        std::function<Owner(const CardInstance&)> owner;
    };
    const auto ofCard = [](const CardInstance& card) {
        return Owner{card.id, card.card->name, card.card->nameTranslated(),
                     card.card->image().value_or(""), card.card->cardType};
    };
    const auto attached = [](const CardInstance& card) { return card.attachedAbilities; };
    const auto generated = [](const CardInstance& card) {
        return card.generateAbilityInstances();
    };
    const Case cases[] = {
        {.name = "an ally's two abilities", .make = [] { return ally(); }, .abilities = attached,
         .owner = ofCard},
        {.name = "a spell's ability",
         .make = [] { return CardInstance::BuildCardInstance("i-bolt", *def("spell_bolt"), false); },
         .abilities = attached,
         .owner = ofCard},
        {.name = "abilities generated for an ally", .make = [] { return ally(); },
         .abilities = generated,
         .owner = ofCard},
        {.name = "a card made by another names that one",
         .make =
             [] {
                 // Once ownerId is filled in, the card passes on the five owner fields it was
                 // given in place of its own id, name, image and type.
                 CardInstancePtr made = ally();
                 made->ownerId = "i-maker";
                 made->ownerName = "Maker";
                 made->ownerNameTranslated = "Maker!";
                 made->ownerImageName = "maker.png";
                 made->ownerType = CardType::CHAMPION;
                 return made;
             },
         .abilities = generated,
         .owner = [](const CardInstance&) {
             return Owner{"i-maker", "Maker", "Maker!", "maker.png", CardType::CHAMPION};
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto card = c.make();
        ASSERT_TRUE(card);
        const auto list = c.abilities(*card);
        // One instance is expected for each ability of the definition, in the same order. It is
        // fatal because the loop uses one index for both lists.
        ASSERT_EQ(list.size(), card->card->abilities.size());
        const Owner owner = c.owner(*card);
        for (std::size_t i = 0; i < list.size(); ++i) {
            SCOPED_TRACE(i);
            // The instance points at the ability held by this card's own copy of the definition,
            // not at another copy of it.
            EXPECT_EQ(list[i]->ability, card->card->abilities[i]);
            EXPECT_EQ(list[i]->ownerId, owner.id);
            EXPECT_EQ(list[i]->ownerName, owner.name);
            EXPECT_EQ(list[i]->ownerNameTranslated, owner.translated);
            EXPECT_EQ(list[i]->ownerImage, owner.image);
            EXPECT_EQ(list[i]->ownerType, owner.type);
        }
    }
}

TEST_F(CardInstanceTest, AbilityListOperations) {
    const auto imp = ally();
    const auto a = instanceOf(AbilityTemplateName::DAMAGE),
               b = instanceOf(AbilityTemplateName::REBIRTH),
               c = instanceOf(AbilityTemplateName::TRANSFORM),
               d = instanceOf(AbilityTemplateName::HEAL),
               e = instanceOf(AbilityTemplateName::REBIRTH);
    imp->attachedAbilities = {a, b, c, d, e};
    // Rebirths move behind the other abilities and transforms go last, with the order inside each
    // group kept: damage, rebirth, transform, heal, rebirth becomes damage, heal, rebirth,
    // rebirth, transform.
    imp->sortDeadAbilities();
    EXPECT_EQ(imp->attachedAbilities, (AbilityInstanceList{a, d, b, e, c}));

    // Freeze removal keeps the card's own attachable freeze that has not been attached.
    const auto attached = instanceOf(AbilityTemplateName::FREEZE);
    attached->attached = true;
    const auto plain = instanceOf(AbilityTemplateName::FREEZE);
    const auto own = instanceOf(AbilityTemplateName::FREEZE);
    own->ability->attachable = std::make_shared<Attachable>();
    imp->attachedAbilities = {attached, plain, own};
    EXPECT_TRUE(imp->RemoveAttachedAbilityByTemplateName(AbilityTemplateName::FREEZE));
    EXPECT_EQ(imp->attachedAbilities, (AbilityInstanceList{own}));
}

TEST_F(CardInstanceTest, ChampionFromDataHasNoManaOfItsOwnAndItsEquipment) {
    ChampionInstanceData data =
        fromJson<ChampionInstanceData>(sample::sideBody("a", 1, 0)["champion"]);
    // Level 0 in the data still gives a current level of 1, while the level member keeps the 0 it
    // was read with.
    data.level = 0;
    const auto hero = CardInstanceChampion::BuildNew(data, nullptr);
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->currentLevel, 1);
    EXPECT_EQ(hero->level, 0);
    EXPECT_EQ(hero->manaCost, 0);
    EXPECT_EQ(hero->manaCurrent, 0);
    EXPECT_EQ(hero->skillCurrent, 1);
    EXPECT_EQ(hero->healthCurrent, 30);
    ASSERT_EQ(hero->equipmentInstances.size(), 2u);
    EXPECT_FALSE(hero->equipmentInstances[0]->locked);
    EXPECT_TRUE(hero->equipmentInstances[1]->locked);
    // Only the passive one carries ability instances from the start.
    EXPECT_TRUE(hero->equipmentInstances[0]->attachedAbilities.empty());
    EXPECT_EQ(hero->equipmentInstances[1]->attachedAbilities.size(), 1u);
    EXPECT_EQ(hero->relicInstances[0]->durability, 3);

    // Only the id differs from the data that worked above, so the null result comes from the
    // unknown champion and nothing else.
    data.id = "no_such_champion";
    EXPECT_EQ(CardInstanceChampion::BuildNew(data, nullptr), nullptr);
}

TEST_F(CardInstanceTest, CastableCardsClonesAndAvailability) {
    const auto equipment =
        std::make_shared<EquipmentInstance>(*tryGet<Equipment>("eq_strike"), "e1");
    EXPECT_TRUE(equipment->isAvailable(0));
    // Availability turns on the turn of the last activation: used on turn 5, it is refused on 5
    // and allowed again on 6. The lock set on the next line does not enter into it.
    equipment->lastTurnActivated = 5;
    equipment->locked = true;
    EXPECT_FALSE(equipment->isAvailable(5));
    EXPECT_TRUE(equipment->isAvailable(6));
    // The clone starts with neither the lock nor the memory of turn 5, so it is available on the
    // turn its source is not.
    const auto equipmentClone = std::static_pointer_cast<EquipmentInstance>(equipment->Clone());
    EXPECT_FALSE(equipmentClone->locked);
    EXPECT_TRUE(equipmentClone->isAvailable(5));
    // Equipment has no deep clone, so a caller that deep-clones cards of mixed kinds has to handle
    // null.
    EXPECT_EQ(equipment->DeepClone(), nullptr);

    RelicInstance relic(*tryGet<Relic>("relic_horn"));
    relic.id = "r1";
    relic.durability = 1;
    relic.manaCost = 7;
    relic.activated = true;
    // Durability and mana cost carry over to the clone, but the activated mark does not.
    const auto relicClone = std::static_pointer_cast<RelicInstance>(relic.Clone());
    EXPECT_EQ(relicClone->durability, 1);
    EXPECT_EQ(relicClone->manaCost, 7);
    EXPECT_FALSE(relicClone->activated);

    for (const CardInstancePtr& card :
         {CardInstancePtr(equipment), CardInstancePtr(relicClone), CardInstancePtr(ally())})
        EXPECT_FALSE(card->AffiliatesTo(AffiliationObject::SORCERY));
    // The last argument builds the card as already in the graveyard, which sets both the present
    // and the past flag.
    const auto bolt = CardInstance::BuildCardInstance("s1", *def("spell_bolt"), true);
    EXPECT_TRUE(bolt->AffiliatesTo(AffiliationObject::SORCERY));
    EXPECT_TRUE(bolt->inGraveyard && bolt->wasInGraveyard);
}

TEST_F(CardInstanceTest, ClonesAreSnapshotsAndDeepClonesAreWhole) {
    const auto imp = ally();
    imp->inPlay = true;
    imp->healthCurrent = 3;
    imp->manaCost = 9;
    // Clone keeps figures such as mana cost and health but leaves out the abilities and the
    // in-play state, so it cannot stand in for the card on the board.
    const auto snapshot = imp->Clone();
    EXPECT_TRUE(snapshot->attachedAbilities.empty());
    EXPECT_FALSE(snapshot->inPlay);
    EXPECT_EQ(snapshot->manaCost, 9);
    EXPECT_EQ(std::static_pointer_cast<CardInstanceAlly>(snapshot)->healthCurrent, 3);

    const auto whole = imp->DeepClone();
    ASSERT_TRUE(whole);
    // Comparing the JSON covers every field that is written out, so a field DeepClone forgets
    // shows up here without being named.
    EXPECT_EQ(toJson(*whole), toJson(*imp));
    EXPECT_EQ(toJson(*whole), toJson(*cloneRecord<CardInstancePtr>(imp)));
    // Equal in content but separate objects: changing an ability through the deep clone does not
    // reach the source card.
    EXPECT_NE(whole->attachedAbilities[0]->ability, imp->attachedAbilities[0]->ability);
}

}  // namespace
}  // namespace qm
