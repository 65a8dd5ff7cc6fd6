/*
 * Runs a table of blows through InflictDamageThroughShields and compares the damage, the absorbed
 * part, the shield left on the target and the four flags with the expected row. Cards are built
 * anew for each row, because the call eats into the target's shield and a reused card would carry
 * that loss into the next row. The row's name is printed with a failed expectation, which tells
 * the rows of the single test apart.
 */
#include "battle/rules/handlers/health_handler.h"

#include <gtest/gtest.h>

#include "battle/rules/state/fighting_cards.h"

namespace qm {
namespace {

// The type has to be set on the definition, since the doubling rows expect different damage for a
// champion and an ally struck by the same blow.
std::shared_ptr<Card> definition(CardType type) {
    auto card = std::make_shared<Card>();
    card->cardType = type;
    return card;
}

TEST(HealthHandler, DamageThroughProtectionDoublingGiantShieldAndMitigation) {
    struct Case {
        const char* name;
        bool targetIsChampion;
        bool dangerous, lethal, sourceIsTarget;
        bool protect, invulnerable, giant;
        int shield, mitigation, blow;
        int damage, absorbed, shieldAfter;
        bool absorb, mitigate;
    };
    // In "shield then mitigation" a blow of 5 loses 2 to the shield, then 1 to mitigation, so 2 is
    // damage, 2 is absorbed and no shield is left. In "shield holds" nothing gets past the shield,
    // so mitigation stays unflagged although the card has 1. A giant takes half, rounded up: 5
    // becomes 3 and 4 becomes 2.
    const Case cases[] = {
        {"protected", false, false, false, false, true, false, false, 3, 1, 5, 0, 0, 3, false,
         false},
        {"invulnerable", true, false, false, false, false, true, false, 3, 1, 5, 0, 0, 3, false,
         false},
        {"dangerous on champion", true, true, false, false, false, false, false, 0, 0, 3, 6, 0, 0,
         false, false},
        {"dangerous on ally", false, true, false, false, false, false, false, 0, 0, 3, 3, 0, 0,
         false, false},
        {"lethal on ally", false, false, true, false, false, false, false, 0, 0, 3, 6, 0, 0, false,
         false},
        {"lethal on champion", true, false, true, false, false, false, false, 0, 0, 3, 3, 0, 0,
         false, false},
        {"own blow never doubles", false, true, true, true, false, false, false, 0, 0, 3, 3, 0, 0,
         false, false},
        {"giant odd", false, false, false, false, false, false, true, 0, 0, 5, 3, 0, 0, false,
         false},
        {"giant even", false, false, false, false, false, false, true, 0, 0, 4, 2, 0, 0, false,
         false},
        {"shield then mitigation", false, false, false, false, false, false, false, 2, 1, 5, 2, 2,
         0, true, true},
        {"shield holds", false, false, false, false, false, false, false, 5, 1, 3, 0, 3, 2, true,
         false},
        {"mitigation floors at zero", false, false, false, false, false, false, false, 0, 4, 3, 0,
         0, 0, false, true},
    };
    for (const Case& c : cases) {
        CardInstanceChampion champion;
        CardInstanceAlly ally;
        champion.card = definition(CardType::CHAMPION);
        ally.card = definition(CardType::ALLY);
        // The cast gives both branches a common base type; the two card classes could not
        // otherwise meet in one conditional expression.
        CardInstanceAttack& target =
            c.targetIsChampion ? static_cast<CardInstanceAttack&>(champion) : ally;
        target.protect = c.protect;
        target.invulnerable = c.invulnerable;
        target.giant = c.giant;
        target.absorbCurrent = c.shield;
        target.mitigateCurrent = c.mitigation;
        CardInstanceAlly attacker;
        attacker.card = definition(CardType::ALLY);
        // For a card's own blow the flags below land on the target itself, so the call gets the
        // same object as source and target.
        CardInstanceAttack& source = c.sourceIsTarget ? target : attacker;
        source.dangerous = c.dangerous;
        source.lethal = c.lethal;
        const HealthResult r = HealthHandler::InflictDamageThroughShields(&source, target, c.blow);
        EXPECT_EQ(r.damage, c.damage) << c.name;
        EXPECT_EQ(r.damageAbsorbed, c.absorbed) << c.name;
        EXPECT_EQ(r.getTotalDamage(), c.damage + c.absorbed) << c.name;
        EXPECT_EQ(target.absorbCurrent, c.shieldAfter) << c.name;
        EXPECT_EQ(r.absorb, c.absorb) << c.name;
        EXPECT_EQ(r.mitigate, c.mitigate) << c.name;
        EXPECT_EQ(r.protect, c.protect) << c.name;
        EXPECT_EQ(r.invulnerable, c.invulnerable) << c.name;
    }
}

}  // namespace
}  // namespace qm
