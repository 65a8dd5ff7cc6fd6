/*
 * Holds the quick kind lookups to the answers of the standard casts, over five kinds of card and a
 * null pointer. A second test checks that the shared results own the card they point to.
 */
#include "battle/rules/state/card_kind.h"

#include <gtest/gtest.h>

#include "battle/rules/state/castable_cards.h"
#include "battle/rules/state/fighting_cards.h"

namespace qm {
namespace {

// The fast answers must be dynamic_cast's answers, for every kind of card.
TEST(CardKind, EveryKindIsFoundAsDynamicCastFindsIt) {
    struct Case {
        const char* name;
        std::shared_ptr<CardInstance> card;
    };
    const std::vector<Case> cases = {
        {"an ally", std::make_shared<CardInstanceAlly>()},
        {"a champion", std::make_shared<CardInstanceChampion>()},
        {"a spell", std::make_shared<CardInstanceSpell>()},
        {"an equipment", std::make_shared<EquipmentInstance>()},
        {"a relic", std::make_shared<RelicInstance>()},
        {"no card", nullptr},
    };
    // The null row matters as much as the rest: typeid on a dereferenced null pointer would throw,
    // so each lookup has to test the pointer first.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(exactly<EquipmentInstance>(c.card.get()),
                  dynamic_cast<const EquipmentInstance*>(c.card.get()));
        EXPECT_EQ(exactly<RelicInstance>(c.card.get()),
                  dynamic_cast<const RelicInstance*>(c.card.get()));
        EXPECT_EQ(exactlyShared<RelicInstance>(c.card),
                  std::dynamic_pointer_cast<RelicInstance>(c.card));
        EXPECT_EQ(attackCardOf(c.card), std::dynamic_pointer_cast<CardInstanceAttack>(c.card));
    }
}

TEST(CardKind, TheSharedAnswersKeepTheCardAlive) {
    std::shared_ptr<CardInstance> relic = std::make_shared<RelicInstance>();
    std::shared_ptr<CardInstance> ally = std::make_shared<CardInstanceAlly>();
    const auto keptRelic = exactlyShared<RelicInstance>(relic);
    const auto keptAlly = attackCardOf(ally);
    // A count of 2 shows that the result joined the card's existing ownership. A shared pointer
    // made from the raw pointer would leave this at 1 and delete the card twice.
    EXPECT_EQ(relic.use_count(), 2);
    EXPECT_EQ(ally.use_count(), 2);
    const std::weak_ptr<CardInstance> relicSeen = relic, allySeen = ally;
    // From here the kept pointers are the sole owners, so the weak pointers stay live only through
    // them.
    relic.reset();
    ally.reset();
    EXPECT_FALSE(relicSeen.expired());
    EXPECT_FALSE(allySeen.expired());
}

}  // namespace
}  // namespace qm
