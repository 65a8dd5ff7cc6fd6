/*
 * Checks GameUser's hand counts, revealed cards, library removal, deck stacking and names against
 * the sample battle. The fixture builds a fresh battle before each test and points side at its
 * challenger. The tests put pile cards into slots directly and then call the methods, so the
 * expected values follow from the order of the sample pile.
 */
#include <gtest/gtest.h>

#include "battle/rules/state/battle_test_fixture.h"
#include "battle/rules/state/game_instance.h"

namespace qm {
namespace {

class GameUserTest : public testing::BattleTest {
  protected:
    // The ASSERT ends the set-up when no battle was built, before the battle is dereferenced for
    // its challenger.
    void SetUp() override {
        BattleTest::SetUp();
        battle = sample::buildBattle(sample::gameBody());
        ASSERT_TRUE(battle);
        side = battle->challenger.get();
    }
    CardInstancePtr pile(std::size_t i) const { return side->pileCards[i]; }

    std::shared_ptr<GameInstance> battle;
    // A plain pointer into battle, usable only while that shared pointer holds the battle.
    GameUser* side = nullptr;
};

// With slots 0 and 2 of four filled, 1 and 3 are free, so the next free one is 1. Leaving out
// "Imp" drops pile(0) and counts only the Ogre.
TEST_F(GameUserTest, HandCounts) {
    side->cardsInHand.resize(4);
    side->cardsInHand[0]->card = pile(0);
    side->cardsInHand[2]->card = pile(1);
    EXPECT_EQ(side->SizeOfHand(), 2);
    EXPECT_EQ(side->SizeOfHand("Imp"), 1);
    EXPECT_EQ(side->CountFreeHandSlots(), 2);
    EXPECT_EQ(side->GetNextFreeHandSlot(), 1);
    EXPECT_FALSE(side->IsHandFull());
    EXPECT_EQ(side->getHandSlotIndex(pile(1).get()), 2);
    EXPECT_EQ(side->FindCardInHand("Ogre"), pile(1));
}

TEST_F(GameUserTest, RevealingCards) {
    auto resolver = std::make_shared<SelectCardResolver>();
    side->revealCards({}, resolver);
    EXPECT_EQ(side->selectCardResolver, nullptr);
    side->revealCards({pile(0), pile(1), pile(2), pile(3), pile(4)}, resolver);
    EXPECT_EQ(side->GetRevealedCards(), (std::vector<CardInstancePtr>{pile(0), pile(1), pile(2)}));
    // Selecting needs both a resolver and a revealed card. After the last revealCard a card is
    // still shown, so the false there proves the resolver was dropped.
    EXPECT_TRUE(side->isSelectingCards());
    side->revealCards({pile(5)}, resolver);
    EXPECT_EQ(side->revealedSlots[0]->card, pile(5));
    EXPECT_EQ(side->getRevealedCardsAmount(), 1);
    side->revealCards({pile(0), pile(1), pile(2)}, resolver);
    side->revealCard(pile(4));
    EXPECT_EQ(side->GetRevealedCards(), std::vector<CardInstancePtr>{pile(4)});
    EXPECT_FALSE(side->isSelectingCards());
}

TEST_F(GameUserTest, RemovingALibraryCardPrefersTheHand) {
    const auto card = pile(0);
    side->cardsInHand[3]->card = card;
    side->graveyard.push_back(card);
    side->RemoveLibraryCard(card.get());
    EXPECT_EQ(side->cardsInHand[3]->card, nullptr);
    EXPECT_EQ(side->pileCards.front(), card);
    EXPECT_EQ(side->graveyard.size(), 1u);
    // The first call emptied only the hand slot; with no copy left there, the second takes the
    // card out of both pile and graveyard.
    side->RemoveLibraryCard(card.get());
    EXPECT_NE(side->pileCards.front(), card);
    EXPECT_TRUE(side->graveyard.empty());
}

TEST_F(GameUserTest, TutorialCardsGoOnTop) {
    // The sample pile is Imp, Ogre, Bolt, Imp, Ogre, Bolt.
    side->putTutorialCardsAtTheTopOfTheDeck({"Bolt", "Ogre", "Missing"});
    std::vector<std::string> names;
    for (const auto& c : side->pileCards)
        names.push_back(c->card->name);
    // The first Bolt and first Ogre move up in the order asked for, the unknown name is skipped
    // and the other four keep their order.
    EXPECT_EQ(names, (std::vector<std::string>{"Bolt", "Ogre", "Imp", "Imp", "Ogre", "Bolt"}));
}

TEST_F(GameUserTest, SidesAndTheirNames) {
    EXPECT_TRUE(side->isPlayer());
    EXPECT_TRUE(battle->challenged->isMachine());
    EXPECT_EQ(battle->challenged->getVisibleName(), "Hero");
    battle->decodeNames();
    EXPECT_EQ(side->getVisibleName(), "nick");
    EXPECT_EQ(side->ToString(), "Hero(123)");
    // lastTurnAttacked is still 0 and the test is "at least", so turn 0 counts as attacked; later
    // 4 is below 5.
    EXPECT_TRUE(side->HasAttackedAlready(0));
    side->lastTurnAttacked = 4;
    EXPECT_FALSE(side->HasAttackedAlready(5));
    // The slot is built on the spot, so a match cannot rest on pointer identity.
    EXPECT_TRUE(side->containsSpecialSlot(CardSlot(0, "aS", 0, SlotArea::SPECIAL)));
}

}  // namespace
}  // namespace qm
