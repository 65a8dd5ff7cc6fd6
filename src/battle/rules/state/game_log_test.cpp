/*
 * Checks which calls reach the newest log entry and how its targets are ordered, on a sample
 * battle with one sorcery played by the challenger. SetUp places the cards and logs that move, so
 * each test starts with one entry without targets. The tests then send targets, effects and
 * choices from the caster or from another card and read lastMove.
 */
#include <gtest/gtest.h>

#include "battle/rules/state/battle_test_fixture.h"
#include "battle/rules/state/game_instance.h"

namespace qm {
namespace {

class GameLogTest : public testing::BattleTest {
  protected:
    void SetUp() override {
        BattleTest::SetUp();
        battle = sample::buildBattle(sample::gameBody());
        ASSERT_TRUE(battle);
        controller.gameInstance = battle;
        controller.battleView = &view;
        auto& a = *battle->challenger;
        auto& b = *battle->challenged;
        battle->AddCardToSlot(a.pileCards[2], SlotType::CHALLENGER_SLOT,
                              1);  // a sorcery on the board for the test
        // Read back from the slot, so the logged move and the abilities below use the card that is
        // on the board.
        caster = a.slots[1]->card;
        // Slot 1 gets pile entry 0 and slot 3 gets entry 2. Slot 2 stays empty, which the first
        // test needs.
        for (int i : {1, 3})
            battle->AddCardToSlot(b.pileCards[static_cast<std::size_t>(i - 1)],
                                  SlotType::CHALLENGED_SLOT, i);
        battle->AddCardToSlot(b.pileCards[3], SlotType::CHALLENGED_HAND, 0);
        battle->log.addMove(controller, *caster, *a.slots[1], a.isPlayer());
    }
    // DAMAGE is not one of the templates that are always skipped, so the area alone decides.
    // setOwner ties the ability to the card, and the log finds its entry by that id.
    std::shared_ptr<AbilityInstance> abilityOf(const CardInstancePtr& card, TargetAreaType area) {
        auto instance = instanceOf(AbilityTemplateName::DAMAGE);
        instance->ability->target = std::make_shared<Target>();
        instance->ability->target->targetArea = area;
        instance->setOwner(*card);
        return instance;
    }
    // Shows a champion as -1, to set it apart from another card with slot number 0.
    std::vector<std::int32_t> targetSlots() const {
        std::vector<std::int32_t> slots;
        for (const auto& t : battle->log.lastMove->targets)
            slots.push_back(t.card && t.card->isChampion() ? -1 : t.slot);
        return slots;
    }

    std::shared_ptr<GameInstance> battle;
    BattleControllerBase controller;
    HeadlessBattleView view;
    CardInstancePtr caster;
};

TEST_F(GameLogTest, TargetsAreChampionsFirstThenBySlotAndOncePerCard) {
    ASSERT_EQ(view.logEntries.size(), 1u);
    // The view was handed the very object that lastMove points to, not a copy.
    EXPECT_EQ(view.logEntries[0], battle->log.lastMove.get());
    const auto area = abilityOf(caster, TargetAreaType::ALL);
    auto& b = *battle->challenged;
    // Five calls leave three targets: slot 3 comes twice and slot 2 is empty.
    for (const auto& slot : {b.slots[3], b.slots[1], b.slots[0], b.slots[3], b.slots[2]})
        battle->log.addTarget(controller, *area, slot.get(), false);
    EXPECT_EQ(targetSlots(), (std::vector<std::int32_t>{-1, 1, 3}));

    battle->log.addEffect(controller, caster->id, *b.slots[1]->card,
                          GameLogTargetEffectType::KILLED);
    // The challenger's champion was never added as a target, so this call must change nothing;
    // targets[0] is the other side's champion.
    battle->log.addEffect(controller, caster->id, *battle->challenger->slots[0]->card,
                          GameLogTargetEffectType::KILLED);
    const auto& targets = battle->log.lastMove->targets;
    EXPECT_EQ(targets[1].effectType, GameLogTargetEffectType::KILLED);
    EXPECT_EQ(targets[0].effectType, GameLogTargetEffectType::TARGETED);

    // The hand card has slot number 0 and sorts in between the champion and slot 1, which shifts
    // the positions. The lookup below therefore goes by card id. The reference to targets stays
    // valid, as it names the vector and not an element.
    battle->log.addTarget(controller, *area, b.cardsInHand[0].get(), false);
    const auto target = [&targets](const CardSlotPtr& slot) {
        return *std::find_if(targets.begin(), targets.end(),
                             [&](const auto& t) { return t.card->id == slot->card->id; });
    };
    EXPECT_TRUE(target(b.cardsInHand[0]).hiddenForOpponent);
    EXPECT_FALSE(target(b.slots[3]).hiddenForOpponent);
    EXPECT_EQ(target(b.slots[3]).ownerId, -5);
}

TEST_F(GameLogTest, OnlyTheNewestEntrysCardAddsToIt) {
    auto& b = *battle->challenged;
    // This ability belongs to a card that did not make the newest move.
    const auto other = abilityOf(b.slots[1]->card, TargetAreaType::ALL);
    battle->log.addTarget(controller, *other, b.slots[3].get(), false);
    battle->log.addSelectedCard(controller, b.slots[1]->card->id, b.slots[3]->card);
    EXPECT_TRUE(battle->log.lastMove->targets.empty());
    EXPECT_EQ(battle->log.lastMove->selectedCard, nullptr);

    // A single-target ability aimed at its own card is no target; an area one is.
    const auto& ownSlot = battle->challenger->slots[1];
    battle->log.addTarget(controller, *abilityOf(caster, TargetAreaType::SINGLE), ownSlot.get(),
                          false);
    EXPECT_TRUE(battle->log.lastMove->targets.empty());
    battle->log.addTarget(controller, *abilityOf(caster, TargetAreaType::BLAST), ownSlot.get(),
                          false);
    EXPECT_EQ(battle->log.lastMove->targets.size(), 1u);
    // With area ALL the target would be added; the CONJURE template alone keeps the count at 1.
    auto conjure = abilityOf(caster, TargetAreaType::ALL);
    conjure->ability->templateName = AbilityTemplateName::CONJURE;
    battle->log.addTarget(controller, *conjure, b.slots[3].get(), false);
    EXPECT_EQ(battle->log.lastMove->targets.size(), 1u);
}

}  // namespace
}  // namespace qm
