/*
 * Checks that a battle's deep copy equals what writing the battle as JSON and reading it back
 * gives, and that neither battle can be changed through the other. JSON is the measure of equal
 * content; pointers are compared wherever two places must hold the same object, which JSON text
 * can't show. Most tests prepare a sample battle, copy it, then change one side and look at the
 * other. Some also ask the copy arena whether a list or map lies in the copy's own memory. The
 * order matters: a snapshot has to be taken before the change or release it guards against.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/rules/state/battle_test_fixture.h"
#include "battle/rules/state/game_instance.h"
#include "core/content/copy_arena.h"
#include "core/content/record_json.h"

namespace qm {
namespace {

using BattleCloneTest = testing::BattleTest;

TEST_F(BattleCloneTest, DirectCopyEqualsTheJsonTextRoundTripOnSampleBattles) {
    // A battle just built and one in mid-game are both tried, since each may fill fields the other
    // leaves at their defaults.
    for (const auto& battle : {sample::buildBattle(sample::gameBody()), sample::midGameBattle()}) {
        ASSERT_TRUE(battle);
        battle->GetPlayer();
        // Durability and the last activated turn are set by hand so that a copy which rebuilt
        // relics or equipment from their definitions, instead of copying their state, would
        // differ.
        battle->challenger->champion()->relicInstances[1]->durability = 1;
        battle->challenged->champion()->equipmentInstances[0]->lastTurnActivated = 3;
        const auto viaText = GameInstance::FromJson(Json::parse(toJsonText(*battle)));
        const auto direct = battle->DeepClone();
        EXPECT_EQ(toJson(*direct), toJson(*viaText));
        // Comparing with the source as well catches a value that the copy and the round trip both
        // lose in the same way.
        EXPECT_EQ(toJson(*direct), toJson(*battle));
    }
}

TEST_F(BattleCloneTest, CopyIsIndependentAndKeepsItsOwnLinks) {
    auto battle = sample::midGameBattle();
    ASSERT_TRUE(battle);
    battle->GetPlayer();
    battle->AddAction(std::make_shared<BattleAction>());
    const auto copy = battle->DeepClone();

    // Queued actions stay with the source. An action points back at the battle it was queued on,
    // so a copy starts with an empty queue of its own.
    EXPECT_TRUE(copy->actions.empty());
    EXPECT_EQ(battle->actions.size(), 1u);
    EXPECT_EQ(copy->winner, nullptr);
    EXPECT_EQ(copy->actualTurn, battle->actualTurn);

    // The copy's board is its own, and shared within itself as in the source.
    auto& slot = copy->challenger->slots[2];
    EXPECT_NE(slot, battle->challenger->slots[2]);
    // Lookup by id must give the very slot object in the copy's list; an equal slot at another
    // address would let the map and the board drift apart.
    EXPECT_EQ(copy->GetCardSlot(*slot->id), slot);
    EXPECT_EQ(copy->localPlayer, copy->challenger);
    EXPECT_EQ(copy->challenger->secondarySlot, slot);
    EXPECT_EQ(copy->affectedTargets.front(), copy->challenged->slots[3]);
    const auto hero = copy->challenger->champion();
    EXPECT_EQ(copy->challenger->equipmentSlots[0]->card, hero->equipmentInstances[0]);
    EXPECT_EQ(copy->challenger->relicSlots[1]->card, hero->relicInstances[1]);
    const auto* fighter =
        dynamic_cast<const CardInstanceAttack*>(copy->challenger->slots[1]->card.get());
    ASSERT_NE(fighter, nullptr);
    // The link from a fighter to the slot it last attacked crosses from one side to the other. It
    // has to lead to the copy's slot, or a rule following it in the copy would write to the source
    // battle.
    EXPECT_EQ(fighter->lastAttackSlot.get(), copy->challenged->slots[1]);
    EXPECT_EQ(copy->log.lastMove, copy->log.logs.back());

    // Changes on either side stay there.
    const auto before = toJson(*battle);
    slot->card.reset();
    copy->challenged->pileCards.clear();
    hero->healthCurrent = 1;
    // The definition is still shared with the source at this point. Writing through ownAbility()
    // first gives the instance a definition of its own; writing through the ability pointer would
    // put 99 into the source too.
    hero->attachedAbilities.front()->ownAbility().costFrom = 99;
    EXPECT_EQ(toJson(*battle), before);
    battle->challenger->slots[1]->card->manaCost = 42;
    EXPECT_NE(copy->challenger->slots[1]->card->manaCost, 42);
}

TEST_F(BattleCloneTest, CopiesShareDefinitionsUntilARuleChangesOne) {
    const auto battle = sample::midGameBattle();
    ASSERT_TRUE(battle);
    const auto copy = battle->DeepClone();
    const auto& source = battle->challenger->slots[1]->card;
    const auto& copied = copy->challenger->slots[1]->card;
    ASSERT_NE(source, copied);
    // Card instances are copied but the card definition behind them is not: both instances point
    // at one object, which keeps copies cheap and makes direct writes to a definition reach every
    // battle that uses it.
    EXPECT_EQ(source->card, copied->card);
    auto& ownAbility = *copied->attachedAbilities.front();
    ASSERT_EQ(ownAbility.ability, source->attachedAbilities.front()->ability);
    // The change goes to a definition of the copy's own; the source keeps the shared one.
    const std::string before = source->attachedAbilities.front()->ability->summonAlly;
    ownAbility.ownAbility().summonAlly = "ally_imp";
    EXPECT_NE(ownAbility.ability, source->attachedAbilities.front()->ability);
    EXPECT_EQ(source->attachedAbilities.front()->ability->summonAlly, before);
    EXPECT_EQ(ownAbility.ability->summonAlly, "ally_imp");
    // A definition no copy shares is changed in place.
    const auto second = battle->DeepClone();
    auto& unshared = *second->challenger->slots[1]->card->attachedAbilities.front();
    // A new definition object with this instance as its one owner stands in for the shared one, so
    // there is nobody left to protect by copying.
    unshared.ability = std::make_shared<Ability>(*ownAbility.ability);
    const Ability* kept = unshared.ability.get();
    unshared.ownAbility().costFrom = 7;
    // The address is unchanged after the write, so ownAbility() makes a new definition only when
    // the present one is shared.
    EXPECT_EQ(unshared.ability.get(), kept);
}

TEST_F(BattleCloneTest, ACardInTwoPlacesStaysOneObjectInBattlesOfManyCards) {
    // 150 cards in each pile: the copy's card table grows while the second side is copied.
    auto battle = sample::buildBattle(sample::gameBody(150));
    ASSERT_TRUE(battle);
    for (GameUser* side : {battle->challenger.get(), battle->challenged.get()}) {
        // One card is now reachable by two paths, the graveyard and the last-killed slot. The copy
        // has to recognise it at the second meeting and reuse the first copy; otherwise a change
        // made through one place would not show in the other.
        side->graveyard.push_back(side->pileCards.back());
        side->pileCards.pop_back();
        side->setLastKilled(side->graveyard.back());
    }
    const auto copy = battle->DeepClone();
    EXPECT_EQ(toJson(*copy), toJson(*battle));
    for (const auto& [source, copied] :
         {std::pair{battle->challenger, copy->challenger}, {battle->challenged, copy->challenged}}) {
        ASSERT_EQ(copied->graveyard.size(), 1u);
        EXPECT_NE(copied->graveyard.front(), source->graveyard.front());
        // Pointer equality is the real test here, as two separate but equal cards would still pass
        // the JSON comparison above.
        EXPECT_EQ(copied->lastKilled->card, copied->graveyard.front());
        const auto hero = copied->champion();
        EXPECT_EQ(copied->equipmentSlots[1]->card, hero->equipmentInstances[1]);
    }
}

TEST_F(BattleCloneTest, ObjectsTakenFromACopyOutliveIt) {
    const auto battle = sample::midGameBattle();
    ASSERT_TRUE(battle);
    auto copy = battle->DeepClone();
    // The card and slot handles are all that is held once the copy is reset. Each must keep the
    // memory it lies in alive by itself, although the battle that made it is gone.
    const CardInstancePtr card = copy->challenger->slots[1]->card;
    const CardSlotPtr slot = copy->challenged->slots[2];
    const Json cardBefore = toJson(*card);
    const Json slotBefore = toJson(*slot);
    copy.reset();
    EXPECT_EQ(toJson(*card), cardBefore);
    EXPECT_EQ(toJson(*slot), slotBefore);
    // Cloning follows more of the card's pointers than reading a field does, so this also shows
    // that what the card refers to survived along with it.
    const auto again = card->DeepClone();
    ASSERT_TRUE(again);
    EXPECT_EQ(toJson(*again), cardBefore);
}

TEST_F(BattleCloneTest, AValueWithoutANameFailsTheCopyAsItFailsTheRoundTrip) {
    const auto battle = sample::midGameBattle();
    ASSERT_TRUE(battle);
    auto& ability = *battle->challenged->slots[2]->card->attachedAbilities.front();
    // No card type has the value 99, so it has no name to be written under. The direct copy writes
    // no text, yet must refuse the value with the same error, so that callers see one behaviour
    // whichever way they copy.
    ability.ownerType = static_cast<CardType>(99);
    EXPECT_THROW(GameInstance::FromJson(Json::parse(toJsonText(*battle))), JsonMappingError);
    EXPECT_THROW(battle->DeepClone(), JsonMappingError);
}

TEST_F(BattleCloneTest, JsonReadingRestoresTheSameLinks) {
    auto battle = sample::midGameBattle();
    ASSERT_TRUE(battle);
    const auto read = GameInstance::FromJson(toJson(*battle));
    // The slot is looked up by the id it carries itself, so the check holds whatever the sample
    // names it.
    EXPECT_EQ(read->GetCardSlot(*read->challenged->cardsInHand[4]->id),
              read->challenged->cardsInHand[4]);
    const auto hero = read->challenged->champion();
    EXPECT_EQ(read->challenged->equipmentSlots[1]->card, hero->equipmentInstances[1]);
    // An equipment instance reaches its definition through a general pointer and a typed one.
    // Reading must make both lead to one object, or a change seen through one would be missing in
    // the other.
    EXPECT_EQ(hero->equipmentInstances[1]->card, hero->equipmentInstances[1]->equipment);
}

TEST_F(BattleCloneTest, MemoryGivenBackByACopyServesLaterCopiesWhole) {
    const auto battle = sample::midGameBattle();
    ASSERT_TRUE(battle);
    const Json source = toJson(*battle);
    // The counter is compared by growth, not by a fixed value, because copies made earlier in the
    // same process may already have raised it.
    const long reusedBefore = CopyArena::reusedBytes();
    // This copy is dropped at once, which gives its memory back before the second copy asks for
    // some.
    battle->DeepClone().reset();
    const auto second = battle->DeepClone();
    // The second and third copies are alive together, so reused memory must not be handed to both;
    // the changes to the second below would then show in the third.
    const auto third = battle->DeepClone();
    EXPECT_GT(CopyArena::reusedBytes(), reusedBefore);
    EXPECT_EQ(toJson(*second), source);
    EXPECT_EQ(toJson(*third), source);
    second->challenger->slots[1]->card->manaCost = 42;
    second->challenged->slots[2]->card->attachedAbilities.front()->currentDuration = 9;
    EXPECT_NE(toJson(*second), source);
    EXPECT_EQ(toJson(*third), source);
}

TEST_F(BattleCloneTest, ACopysAbilityListsLiveInItsMemoryAndGrowAfterIt) {
    const auto battle = sample::midGameBattle();
    ASSERT_TRUE(battle);
    const Json source = toJson(*battle);
    auto copy = battle->DeepClone();
    const CardInstancePtr card = copy->challenger->slots[1]->card;
    const auto& sourceList = battle->challenger->slots[1]->card->attachedAbilities;
    ASSERT_FALSE(card->attachedAbilities.empty());
    // This is a plain pointer that owns nothing. It stays usable after the battle copy is released
    // because the card, still held, keeps the copy's memory alive.
    const CopyArena* arena = card->attachedAbilities.get_allocator().arena();
    ASSERT_NE(arena, nullptr);
    EXPECT_TRUE(arena->holds(card->attachedAbilities.data()));
    // A null arena in the list's allocator means the list takes its storage from the heap, as
    // lists of a battle that is not a copy do.
    EXPECT_EQ(sourceList.get_allocator().arena(), nullptr);
    EXPECT_NE(card->attachedAbilities.data(), sourceList.data());
    // A lone card copy, which may live as long as its battle, keeps its lists on the heap.
    const auto lone = battle->challenger->slots[1]->card->DeepClone();
    ASSERT_TRUE(lone);
    EXPECT_EQ(lone->attachedAbilities.get_allocator().arena(), nullptr);

    // The rules change a copy's lists after the copy: on the heap, the copy's memory kept for
    // the list's first block while the card lives.
    const std::size_t before = card->attachedAbilities.size();
    const auto first = card->attachedAbilities.front();
    copy.reset();
    // Twenty additions are more than the list's first block holds, so it has to move. The battle
    // copy has been released by then, and the move must still work with only the card left.
    for (int i = 0; i < 20; ++i)
        card->AddAttachedAbility(std::make_shared<AbilityInstance>());
    ASSERT_EQ(card->attachedAbilities.size(), before + 20);
    EXPECT_EQ(card->attachedAbilities.front(), first);
    EXPECT_FALSE(arena->holds(card->attachedAbilities.data()));
    // Removal goes by address. The handle taken earlier keeps the instance alive after the list
    // lets go of it.
    card->RemoveAttachedAbility(first.get());
    EXPECT_EQ(card->attachedAbilities.size(), before + 19);
    EXPECT_EQ(toJson(*battle), source);
}

// A card's copy constructor leaves its ability list's pointers out, and the copy fills each in.
TEST_F(BattleCloneTest, EveryCopiedCardHoldsItsOwnCopyOfEachAbilityInstance) {
    const auto battle = sample::midGameBattle();
    ASSERT_TRUE(battle);
    const auto copy = battle->DeepClone();
    std::size_t abilities = 0;
    for (const auto& [source, copied] : {std::pair(battle->challenger, copy->challenger),
                                         std::pair(battle->challenged, copy->challenged)})
        for (std::size_t i = 0; i < source->slots.size(); ++i) {
            const CardInstancePtr& card = source->slots[i]->card;
            // Empty slots carry no abilities to compare.
            if (!card)
                continue;
            const auto& list = copied->slots[i]->card->attachedAbilities;
            ASSERT_EQ(list.size(), card->attachedAbilities.size());
            for (std::size_t k = 0; k < list.size(); ++k) {
                SCOPED_TRACE(*source->slots[i]->id + " ability " + std::to_string(k));
                ASSERT_TRUE(list[k]);
                EXPECT_NE(list[k], card->attachedAbilities[k]);
                // The source's list is still the single owner of each of its instances. A higher
                // count would mean that the copy kept a pointer to a source instance somewhere.
                EXPECT_EQ(card->attachedAbilities[k].use_count(), 1);
                EXPECT_EQ(toJson(*list[k]), toJson(*card->attachedAbilities[k]));
                ++abilities;
            }
        }
    // Without this the test could pass with nothing compared, for example if the sample's slots
    // were empty.
    EXPECT_GT(abilities, 4u);
}

TEST_F(BattleCloneTest, ACopysSlotMapLivesInItsMemoryAndTakesSlotsAfterIt) {
    const auto battle = sample::midGameBattle();
    ASSERT_TRUE(battle);
    const auto copy = battle->DeepClone();
    const CopyArena* arena =
        copy->challenger->slots[1]->card->attachedAbilities.get_allocator().arena();
    ASSERT_NE(arena, nullptr);
    ASSERT_FALSE(copy->slotMap.empty());
    // The address of the first entry tells where the map keeps its entries. The map is known not
    // to be empty here, as reading the first entry of an empty one would be undefined.
    EXPECT_TRUE(arena->holds(&*copy->slotMap.begin()));
    EXPECT_FALSE(arena->holds(&*battle->slotMap.begin()));
    // A read builds its map on the heap.
    const auto read = GameInstance::FromJson(toJson(*battle));
    EXPECT_FALSE(arena->holds(&*read->slotMap.begin()));

    // Slots added after the copy move the map to the heap; every slot stays found.
    std::vector<std::pair<std::string, CardSlotPtr>> before;
    // The entries are copied out before the map grows, since growth may move them and leave
    // references to the old ones dangling.
    for (const auto& [id, slot] : copy->slotMap)
        before.emplace_back(id, slot);
    // Forty further ids are enough to outgrow the block the map was given in the copy's memory.
    for (int i = 0; i < 40; ++i)
        copy->slotMap.try_emplace("zz" + std::to_string(i), copy->challenger->slots[0]);
    EXPECT_FALSE(arena->holds(&*copy->slotMap.begin()));
    EXPECT_EQ(copy->slotMap.size(), before.size() + 40);
    for (const auto& [id, slot] : before)
        EXPECT_EQ(copy->GetCardSlot(id), slot) << id;
    EXPECT_EQ(copy->GetCardSlot("zz7"), copy->challenger->slots[0]);
    // The added ids belong to the copy's map alone.
    EXPECT_EQ(battle->GetCardSlot("zz7"), nullptr);
}

// A copy rebuilds the board map from the sides' lists as the battle's start made it: each id
// once, in id order, naming its listed slot; boards of more slots than the relink keeps on its
// stack sort apart.
TEST_F(BattleCloneTest, ACopysSlotMapIsTheOneItsListsMakeOnBoardsOfEverySize) {
    struct Case {
        std::string name;
        int handSlots;
        bool falling;
    };
    const std::vector<Case> cases = {
        {.name = "the usual hand", .handSlots = 8, .falling = false},
        {.name = "hand ids met in falling order", .handSlots = 8, .falling = true},
        {.name = "a board past the stack", .handSlots = 70, .falling = false},
        {.name = "a board past the stack, falling", .handSlots = 70, .falling = true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json body = sample::gameBody();
        for (const std::string side : {"challenger", "challenged"}) {
            Json hand = Json::array();
            for (int i = 0; i < c.handSlots; ++i) {
                // Longer than eight bytes, so that the sort compares whole ids.
                const int n = c.falling ? c.handSlots - 1 - i : i;
                // With 8 slots the falling case gives numbers 7 down to 0. With 70, even the
                // rising case is not in id order, because ids compare as text: "hand-10" comes
                // before "hand-2". The relink therefore has to sort in both.
                hand.push_back(side + "-hand-" + std::to_string(n));
            }
            body[side]["cardsInHand"] = hand;
        }
        const auto battle = sample::buildBattle(body);
        ASSERT_TRUE(battle);
        const auto copy = battle->DeepClone();
        std::vector<std::string> sourceIds;
        for (const auto& entry : battle->slotMap)
            sourceIds.push_back(entry.first);
        std::vector<std::string> copyIds;
        for (const auto& entry : copy->slotMap)
            copyIds.push_back(entry.first);
        // The vectors are compared in iteration order, so a missing id, an extra one or a
        // different order all fail.
        EXPECT_EQ(copyIds, sourceIds);
        EXPECT_TRUE(std::is_sorted(copyIds.begin(), copyIds.end()));
        for (const GameUser* side : {copy->challenger.get(), copy->challenged.get()}) {
            ASSERT_EQ(side->cardsInHand.size(), static_cast<std::size_t>(c.handSlots));
            side->forEachSlot([&copy, side](const CardSlotPtr& slot) {
                // Special slots are left out because the board map is built from the listed slots
                // only; a lookup by their id need not find them.
                if (slot->id && !side->containsSpecialSlot(*slot)) {
                    EXPECT_EQ(copy->GetCardSlot(*slot->id), slot) << *slot->id;
                }
            });
        }
    }
}

// The slot lookups a copy and a read rebuild by id: the board map from the five slot lists, each
// id once; card links from any slot with an id, the first met (challenger before challenged, a
// side's lists before its special slots).
TEST_F(BattleCloneTest, CopiesAndReadsFindSlotsByIdAlike) {
    // The prepare step changes the source battle before it is copied and read; the check then runs
    // on both results, so a rule written once is held against both ways of rebuilding.
    struct Case {
        std::string name;
        std::function<void(GameInstance&)> prepare;
        std::function<void(const GameInstance&)> check;
    };
    // Gives the slot the challenger's fighter in field slot 1 last attacked, or null if that card
    // can't attack. Most cases aim this one link at a chosen slot.
    const auto linkOf = [](const GameInstance& battle) {
        const auto* fighter = battle.challenger->slots[1]->card->asAttackCard();
        return fighter ? fighter->lastAttackSlot.get() : nullptr;
    };
    const std::vector<Case> cases = {
        {.name = "a link names a special slot",
         .prepare =
             [](GameInstance& b) {
                 b.challenger->slots[1]->card->asAttackCard()->lastAttackSlot.set(
                     b.challenged->lastKilled);
             },
         .check =
             [&](const GameInstance& b) {
                 // Links search more widely than the board map: the special slot is reached
                 // through the link although its id is not in the map.
                 EXPECT_EQ(linkOf(b), b.challenged->lastKilled);
                 EXPECT_EQ(b.GetCardSlot("bK"), nullptr);
             }},
        {.name = "a special slot met first takes the link, the listed one keeps the map",
         .prepare =
             [](GameInstance& b) {
                 // Two slots now carry the id "bF2", and a link is restored by id alone. The
                 // challenger's slots are met first, so the link set to the challenged side's
                 // field slot comes back as the challenger's last-played slot, while the map holds
                 // the listed one.
                 b.challenger->lastPlayed->id = "bF2";
                 b.challenger->slots[1]->card->asAttackCard()->lastAttackSlot.set(
                     b.challenged->slots[2]);
             },
         .check =
             [&](const GameInstance& b) {
                 EXPECT_EQ(linkOf(b), b.challenger->lastPlayed);
                 EXPECT_EQ(b.GetCardSlot("bF2"), b.challenged->slots[2]);
             }},
        {.name = "an id twice in the lists: the side stops at the second",
         .prepare = [](GameInstance& b) { b.challenged->cardsInHand[3]->id = "aF0"; },
         .check =
             [](const GameInstance& b) {
                 EXPECT_EQ(b.GetCardSlot("aF0"), b.challenger->slots[0]);
                 EXPECT_EQ(b.GetCardSlot("bH2"), b.challenged->cardsInHand[2]);
                 EXPECT_EQ(b.GetCardSlot("bH4"), nullptr);
                 EXPECT_EQ(b.GetCardSlot("bX1"), nullptr);
                 EXPECT_EQ(b.GetCardSlot("aX1"), b.challenger->relicSlots[1]);
                 // The challenger gives all its 23 slots. The challenged side gives the 7 listed
                 // before its hand and the hand slots 0 to 2, then stops at the repeated id in
                 // hand slot 3: 33 in all. Its later slots, such as "bH4" and "bX1", are not
                 // found.
                 EXPECT_EQ(b.slotMap.size(), 23u + 7u + 3u);
             }},
        {.name = "a listed slot without an id is mapped under the empty id, links skip it",
         .prepare =
             [](GameInstance& b) {
                 b.challenged->revealedSlots[0]->id.reset();
                 b.challenger->slots[1]->card->asAttackCard()->lastAttackSlot.id = "";
             },
         .check =
             [&](const GameInstance& b) {
                 EXPECT_EQ(b.GetCardSlot(""), b.challenged->revealedSlots[0]);
                 EXPECT_EQ(linkOf(b), nullptr);
             }},
        {.name = "ids alike in their first eight bytes, or but for a zero byte, stay apart",
         .prepare =
             [](GameInstance& b) {
                 // "fieldslotA" and "fieldslotB" agree in their first eight bytes, "fieldslo", so
                 // comparing only those would take them for one id. B is also met before A, which
                 // makes the sort put them right.
                 b.challenger->slots[0]->id = "fieldslotB";
                 b.challenger->slots[2]->id = "fieldslotA";
                 b.challenged->slots[0]->id = "fieldslot";
                 // The explicit length of 4 keeps the zero byte in the id. Built from the text
                 // alone, the string would end before it and repeat the id "aF1" of field slot 1.
                 b.challenger->cardsInHand[0]->id = std::string("aF1\0", 4);
                 // Here the zero byte stands inside the id: nine letters, the zero and "A" make 11
                 // bytes. Padding short ids with zeros in a comparison would confuse this one with
                 // "fieldslot".
                 b.challenged->cardsInHand[0]->id = std::string("fieldslot\0A", 11);
                 b.challenger->slots[1]->card->asAttackCard()->lastAttackSlot.set(
                     b.challenger->slots[2]);
             },
         .check =
             [&](const GameInstance& b) {
                 EXPECT_EQ(b.GetCardSlot("fieldslotB"), b.challenger->slots[0]);
                 EXPECT_EQ(b.GetCardSlot("fieldslotA"), b.challenger->slots[2]);
                 EXPECT_EQ(b.GetCardSlot("fieldslot"), b.challenged->slots[0]);
                 EXPECT_EQ(b.GetCardSlot("aF1"), b.challenger->slots[1]);
                 EXPECT_EQ(b.GetCardSlot(std::string("aF1\0", 4)), b.challenger->cardsInHand[0]);
                 EXPECT_EQ(b.GetCardSlot(std::string("fieldslot\0A", 11)),
                           b.challenged->cardsInHand[0]);
                 EXPECT_EQ(b.GetCardSlot("fieldslotC"), nullptr);
                 EXPECT_EQ(linkOf(b), b.challenger->slots[2]);
                 EXPECT_TRUE(std::is_sorted(
                     b.slotMap.begin(), b.slotMap.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; }));
             }},
        {.name = "a board of more slots than the relink keeps on its stack",
         .prepare =
             [](GameInstance& b) {
                 // Sixty more slots a side bring the board to 2 * (23 + 60) = 166. Their ids run
                 // from 100 to 159, so the link set below leads to "bR159", the last one added.
                 for (GameUser* side : {b.challenger.get(), b.challenged.get()})
                     for (int i = 0; i < 60; ++i)
                         side->revealedSlots.push_back(std::make_shared<CardSlot>(
                             100 + i, (side == b.challenger.get() ? "aR" : "bR") +
                                          std::to_string(100 + i),
                             side->userId(), SlotArea::REVEALED));
                 b.challenger->slots[1]->card->asAttackCard()->lastAttackSlot.set(
                     b.challenged->revealedSlots.back());
             },
         .check =
             [&](const GameInstance& b) {
                 EXPECT_EQ(b.slotMap.size(), 2u * (23u + 60u));
                 EXPECT_EQ(b.GetCardSlot("bR159"), b.challenged->revealedSlots.back());
                 EXPECT_EQ(linkOf(b), b.challenged->revealedSlots.back());
             }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh battle, because the prepare step changes ids and links that the
        // next case relies on.
        auto battle = sample::midGameBattle();
        ASSERT_TRUE(battle);
        c.prepare(*battle);
        const auto copy = battle->DeepClone();
        const auto read = GameInstance::FromJson(Json::parse(toJsonText(*battle)));
        for (const auto* made : {copy.get(), read.get()}) {
            SCOPED_TRACE(made == copy.get() ? "copy" : "read");
            c.check(*made);
        }
        // Beyond the lookups each case names, the copy and the read must agree in everything that
        // is written out.
        EXPECT_EQ(toJson(*copy), toJson(*read));
    }
}

}  // namespace
}  // namespace qm
