/*
 * Checks battle slots and slot links against small hand-built cards. Slots are compared by id and
 * matched to affiliations through the card they hold, while links are hashed along two paths that
 * must agree. The fixture supplies the ally, the card definitions and the ability instances, and
 * each test builds its own slots.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "battle/rules/state/battle_test_fixture.h"
#include "battle/rules/state/fighting_cards.h"
#include "core/content/content_lookup.h"
#include "core/content/record_json.h"

namespace qm {
namespace {

using CardSlotTest = testing::BattleTest;

TEST_F(CardSlotTest, EqualityIsBySlotId) {
    const auto slot = std::make_shared<CardSlot>(2, "A", 1, SlotArea::FIELD);
    const std::vector<CardSlotPtr> list{slot};
    EXPECT_TRUE(containsSlot(list, slot->getCopy().get()));
    // Index, owner and area all differ here, and the shared id "A" alone makes the slots equal.
    EXPECT_TRUE(containsSlot(list, std::make_shared<CardSlot>(5, "A", 9, SlotArea::HAND).get()));
    EXPECT_FALSE(containsSlot(list, std::make_shared<CardSlot>(2, "B", 1, SlotArea::FIELD).get()));
    const CardSlot noId(2, std::nullopt, 1, SlotArea::SPECIAL);
    // A slot without an id equals nothing, not even itself, so containsSlot cannot find one.
    EXPECT_FALSE(noId.Equals(&noId));
    EXPECT_FALSE(slot->Equals(nullptr));

    // The fake slot's id is its index written as text, and its area is SPECIAL.
    const auto fake = CardSlot::CreateFakeSlot(3, 42, ally());
    EXPECT_EQ(fake->id, "3");
    EXPECT_EQ(fake->slot, 3);
    EXPECT_EQ(fake->userId, 42);
    EXPECT_EQ(fake->slotArea, SlotArea::SPECIAL);
    EXPECT_EQ(CardSlot(2, "x", 1, SlotArea::FIELD).ToString(), "Slot 2, empty.");

    // A copy shares the attached list with its slot.
    slot->attachAbility(instanceOf(AbilityTemplateName::FREEZE));
    // The first ability has to be attached before copying: until then there is no list to share.
    // HEAL then goes in through the copy, and the original slot counts two.
    const auto copy = slot->getCopy();
    copy->attachAbility(instanceOf(AbilityTemplateName::HEAL));
    EXPECT_EQ(slot->attachedAbilities->size(), 2u);
}

TEST_F(CardSlotTest, AffiliationAndLife) {
    const auto slotWith = [](CardInstancePtr card) {
        auto slot = std::make_shared<CardSlot>(1, "s", 1, SlotArea::FIELD);
        slot->card = std::move(card);
        return slot;
    };
    const auto dying = ally();
    dying->healthCurrent = 0;
    const auto bolt = CardInstance::BuildCardInstance("b", *def("spell_bolt"), false);
    const auto equipment =
        std::make_shared<EquipmentInstance>(*tryGet<Equipment>("eq_strike"), "e");
    struct Case {
        CardInstancePtr card;
        bool slot, champion, alive;
    };
    // A dead card leaves its slot counting as a bare SLOT, like an empty one. The spell and the
    // equipment count as alive, because only fighting cards are judged by health.
    for (const auto& c : std::vector<Case>{{nullptr, true, false, false},
                                           {dying, true, false, false},
                                           {ally(), false, false, true},
                                           {bolt, false, false, true},
                                           {equipment, false, false, true}}) {
        const auto slot = slotWith(c.card);
        EXPECT_EQ(slot->AffiliatesTo(AffiliationObject::SLOT), c.slot);
        EXPECT_EQ(slot->AffiliatesTo(AffiliationObject::CHAMPION), c.champion);
        EXPECT_EQ(slot->hasCardAlive(), c.alive);
    }
    EXPECT_TRUE(
        slotWith(ally())->AffiliatesTo({AffiliationObject::SORCERY, AffiliationObject::ALLY}));
    // The vector type is spelled out because a bare {} would choose the single-object overload. An
    // empty list matches nothing, whereas above one match out of two was enough.
    EXPECT_FALSE(slotWith(ally())->AffiliatesTo(std::vector<AffiliationObject>{}));

    const CardSlot two(2, "2", 1, SlotArea::FIELD), three(3, "3", 1, SlotArea::HAND),
        four(4, "4", 1, SlotArea::FIELD);
    // Only the index distance counts: 2 and 3 are neighbours although one is FIELD and the other
    // HAND, while distances of 2 and 0 are not.
    EXPECT_TRUE(two.IsNextTo(three));
    EXPECT_FALSE(two.IsNextTo(four));
    EXPECT_FALSE(two.IsNextTo(two));
}

TEST_F(CardSlotTest, ALinkHashesAsItsWrittenForm) {
    const auto slot = std::make_shared<CardSlot>(2, "aF2", 1, SlotArea::FIELD);
    SlotLink linked;
    linked.set(slot);
    // Copied after set, so it still refers to the live slot and lacks only the id.
    SlotLink noId = linked;
    noId.id.reset();
    struct Case {
        const char* name;
        SlotLink link;
    };
    const std::vector<Case> cases = {
        {.name = "no link", .link = SlotLink()},
        {.name = "a slot with an id", .link = linked},
        {.name = "a slot without one", .link = noId},
    };
    static constexpr std::array<std::string_view, 1> skipId = {"id"};
    for (const auto& c : cases)
        for (const std::span<const std::string_view> skip :
             {std::span<const std::string_view>(), std::span<const std::string_view>(skipId)}) {
            SCOPED_TRACE(std::string(c.name) + (skip.empty() ? "" : ", its key skipped"));
            Json written;
            c.link.writeJsonCustom(written);
            // Both hashes get the same skip list, so a difference can only come from the path:
            // through the written JSON, or straight from the link.
            RecordHash viaTree(skip), direct(skip);
            viaTree.json(written);
            hashRecord(c.link, direct);
            EXPECT_EQ(direct.value(), viaTree.value());
        }
}

}  // namespace
}  // namespace qm
