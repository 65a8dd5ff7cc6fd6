/*
 * Checks how a battle is built from a game body and how its lookups, turn order, card placement
 * and action queue behave. Each test takes a fresh body from sample::gameBody(), changes it where
 * needed and builds its own battle, so edits to sides and slots stay within one test. Rejected
 * bodies must give null and also a logged error, which a LogCapture opened before the build
 * collects. The signed-in user and the session are global state, so tests of the local side set
 * them before asking.
 */
#include <gtest/gtest.h>

#include "battle/rules/state/battle_test_fixture.h"
#include "battle/rules/state/game_instance.h"
#include "core/services/data_store.h"
#include "core/user/user.h"
#include "core/user/user_login_status.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

using GameInstanceTest = testing::BattleTest;

// Slot ids are optional; "?" keeps the position of a slot without one, so indexes still match the
// slot list.
std::vector<std::string> slotIds(const std::vector<CardSlotPtr>& slots) {
    std::vector<std::string> ids;
    for (const auto& s : slots)
        ids.push_back(s->id.value_or("?"));
    return ids;
}

// The hand has eight slots and starts empty, so the text must show eight markers: its length
// follows the slots, not the cards held.
TEST_F(GameInstanceTest, TheHandTextNamesEachCardWithItsInstanceAndMarksEmptySlots) {
    const auto battle = sample::buildBattle(sample::gameBody());
    ASSERT_TRUE(battle);
    GameUser& side = *battle->challenger;
    ASSERT_EQ(side.cardsInHand.size(), 8u);
    EXPECT_EQ(GameInstance::cardsInHandText(side),
              "<null>, <null>, <null>, <null>, <null>, <null>, <null>, <null>");
    // Takes the first field card that has a definition, as the text prints the definition's name;
    // the !fielded test keeps later slots from replacing it.
    CardInstancePtr fielded;
    for (const auto& slot : side.slots)
        if (slot->card && slot->card->card && !fielded)
            fielded = slot->card;
    ASSERT_TRUE(fielded);
    // Written straight into the slot, so the card stays on the field too. Slot 1 must show up as
    // the second entry, with the other seven still empty.
    side.cardsInHand[1]->card = fielded;
    EXPECT_EQ(GameInstance::cardsInHandText(side),
              "<null>, Hero (ahero), <null>, <null>, <null>, <null>, <null>, <null>");
}

TEST_F(GameInstanceTest, BuildsBothSidesFromTheGameBody) {
    auto body = sample::gameBody();
    // Without the key the record's default must come through, which is the -1 expected below.
    body.erase("gameId");
    const auto battle = sample::buildBattle(body);
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->gameId, -1);
    EXPECT_EQ(battle->turn, Turn::CHALLENGED);
    EXPECT_EQ(battle->battleType, BattleType::SOLO);
    EXPECT_EQ(battle->config->idString, "cfg_default");
    EXPECT_EQ(battle->challenger->displayUserId, 123);
    EXPECT_EQ(battle->challenged->displayUserId, -123);

    // slotMap: challenger's field, hand, revealed, equipment, relic, then the challenged's.
    std::vector<CardSlotPtr> expected;
    // The lists are taken by address, which holds because the battle owns both sides for the whole
    // test.
    for (const auto& side : {battle->challenger, battle->challenged})
        for (const auto* list : {&side->slots, &side->cardsInHand, &side->revealedSlots,
                                 &side->equipmentSlots, &side->relicSlots})
            expected.insert(expected.end(), list->begin(), list->end());
    // The size is compared first: the loop below would miss an extra slot in the map, as it asks
    // only for the expected ones.
    ASSERT_EQ(battle->slotMap.size(), expected.size());
    for (const auto& slot : expected)
        EXPECT_EQ(battle->GetCardSlot(*slot->id), slot);
    EXPECT_EQ(battle->GetCardSlot("aK"), nullptr);  // special slots stay out

    const auto& side = *battle->challenger;
    EXPECT_EQ(slotIds(side.cardsInHand)[2], "aH2");
    EXPECT_EQ(side.cardsInHand[2]->slot, 2);
    EXPECT_EQ(side.cardsInHand[2]->slotArea, SlotArea::HAND);
    // The special slot is built from the id in the body and reached through the side itself.
    EXPECT_EQ(side.lastKilled->id, "aK");
    EXPECT_EQ(side.lastKilled->slotArea, SlotArea::SPECIAL);
    EXPECT_EQ(side.pileCards.front()->id, "acard0");  // the top card first
    const auto hero = side.champion();
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->inPlay);
    // The slot and the champion must share one equipment object, not hold equal copies, or a
    // change made through one would not be seen through the other. The slots fill in list order
    // and a spare one stays empty.
    EXPECT_EQ(side.equipmentSlots[0]->card, hero->equipmentInstances[0]);
    EXPECT_EQ(side.equipmentSlots[1]->card, hero->equipmentInstances[1]);
    EXPECT_EQ(side.equipmentSlots[2]->card, nullptr);
    EXPECT_TRUE(hero->relicInstances[0]->activated);   // passive
    EXPECT_FALSE(hero->relicInstances[1]->activated);  // active: marked at its first use
}

TEST_F(GameInstanceTest, BadGameBodiesGiveNoBattleAndAnError) {
    // Each case breaks one thing in a body that otherwise builds, so a null result can be put down
    // to that change.
    const std::vector<std::pair<std::string, std::function<void(Json&)>>> cases = {
        {"no config", [](Json& b) { b.erase("config"); }},
        {"unknown config", [](Json& b) { b["config"]["id"] = "nope"; }},
        {"no side", [](Json& b) { b.erase("challenged"); }},
        {"no user", [](Json& b) { b["challenger"].erase("user"); }},
        {"no champion", [](Json& b) { b["challenger"].erase("champion"); }},
        {"no field slots", [](Json& b) { b["challenged"]["slots"] = Json::array(); }},
        {"unknown pile card", [](Json& b) { b["challenger"]["pileCards"][1]["id"] = "nope"; }},
        {"unknown equipment",
         [](Json& b) { b["challenger"]["champion"]["equipments"][0]["id"] = "nope"; }},
        {"more equipment than slots", [](Json& b) { b["challenger"]["equipmentSlots"] = {"e0"}; }},
        {"more relics than slots", [](Json& b) { b["challenged"]["relicSlots"] = Json::array(); }},
        {"slot id twice", [](Json& b) { b["challenged"]["cardsInHand"][3] = "aF0"; }},
    };
    for (const auto& [name, change] : cases) {
        Json body = sample::gameBody();
        change(body);
        // A new capture per case, so an error logged for an earlier case cannot satisfy this one.
        engine::LogCapture log;
        EXPECT_EQ(sample::buildBattle(body), nullptr) << name;
        bool error = false;
        for (const auto& e : log.entries())
            error = error || e.severity == engine::LogSeverity::Error;
        EXPECT_TRUE(error) << name;
    }
}

TEST_F(GameInstanceTest, AGameBodyOfWrongTypesGivesNoBattle) {
    Json body = sample::gameBody();
    // A string where a list belongs fails while the body is being mapped, before any battle is
    // built.
    body["challenger"]["slots"] = "aF0";
    engine::LogCapture log;
    EXPECT_EQ(GameInstance::FromGameBody(body), nullptr);
    EXPECT_TRUE(log.contains("Unreadable game body"));
    body = sample::gameBody();
    // A name that cannot be decoded does not stop the battle: it is kept as received and logged,
    // while the other side's name is still decoded.
    body["challenged"]["user"]["nickname"] = "%not base64%";
    const auto battle = GameInstance::FromGameBody(body);
    ASSERT_TRUE(battle);
    EXPECT_EQ(battle->challenger->user->getNickName(), "nick");
    EXPECT_EQ(battle->challenged->user->getNickName(), "%not base64%");
    EXPECT_TRUE(log.contains("%not base64%"));
}

TEST_F(GameInstanceTest, SidesThatCannotMeetGiveNoBattleAndAnErrorNamingTheId) {
    struct Case {
        const char* name;
        std::function<void(Json&)> change;
        // Searched for as a part of a log line, so most cases give just the path of the second
        // holder of the id.
        std::string error;
    } cases[] = {
        {.name = "a pile card's instance id on both sides",
         .change = [](Json& b) { b["challenged"]["pileCards"][0]["instanceId"] = "dup-1"; },
         .error = "Card instance id dup-1 is used twice in game game-1 "
                  "(challenged.pileCards[0].instanceId)"},
        {.name = "two pile cards of one side alike",
         .change = [](Json& b) { b["challenger"]["pileCards"][1]["instanceId"] = "dup-1"; },
         .error = "(challenger.pileCards[1].instanceId)"},
        {.name = "a champion and a pile card alike",
         .change = [](Json& b) { b["challenged"]["champion"]["instanceId"] = "dup-1"; },
         .error = "(challenged.champion.instanceId)"},
        {.name = "an equipment and a pile card alike",
         .change =
             [](Json& b) { b["challenger"]["champion"]["equipments"][0]["instanceId"] = "dup-1"; },
         .error = "(challenger.champion.equipments[0].instanceId)"},
        {.name = "a relic of the other side and a pile card alike",
         .change = [](Json& b) { b["challenged"]["champion"]["relics"][1]["instanceId"] = "dup-1"; },
         .error = "(challenged.champion.relics[1].instanceId)"},
        {.name = "of two ids held twice, the first met is named",
         .change =
             [](Json& b) {
                 // The challenged side's repeat is written first, yet the challenger's relic must
                 // be named: the order in which the sides are checked decides, not the order of
                 // these edits.
                 b["challenged"]["pileCards"][2]["instanceId"] = "dup-1";
                 b["challenger"]["champion"]["relics"][0]["instanceId"] = "aeq1";
             },
         .error = "Card instance id aeq1 is used twice in game game-1 "
                  "(challenger.champion.relics[0].instanceId)"},
        {.name = "the same user on both sides",
         .change = [](Json& b) { b["challenged"]["user"]["id"] = b["challenger"]["user"]["id"]; },
         .error = "User id 123 plays both sides of game game-1 (challenged.user.id)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Json body = sample::gameBody();
        // Plants the first holder of the id, so the cases about "dup-1" need to add only the
        // second.
        body["challenger"]["pileCards"][0]["instanceId"] = "dup-1";
        c.change(body);
        engine::LogCapture log;
        EXPECT_EQ(GameInstance::FromGameBody(body), nullptr);
        EXPECT_TRUE(log.contains(c.error)) << ::testing::PrintToString(log.lines());
    }
    // The counterpart to the cases: "dup-1" held once is accepted, so the rejections above come
    // from the repetition and not from the id itself.
    Json distinct = sample::gameBody();
    distinct["challenger"]["pileCards"][0]["instanceId"] = "dup-1";
    EXPECT_TRUE(GameInstance::FromGameBody(distinct));
}

TEST_F(GameInstanceTest, TurnsRoundsAndSides) {
    const auto battle = sample::buildBattle(sample::gameBody());
    ASSERT_TRUE(battle);
    // A round spans two turns: turn 3 gives (3 + 1) / 2 = 2, and turn 4 gives 5 / 2, cut to 2.
    // Before the first turn the round is 0.
    for (const auto& [turn, round] :
         std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}) {
        battle->actualTurn = turn;
        EXPECT_EQ(battle->getRound(), round) << turn;
    }
    EXPECT_EQ(battle->GetUserOfTurn(), battle->challenged.get());
    battle->SwitchTurn();
    EXPECT_EQ(battle->GetUserOfTurn(), battle->challenger.get());
    EXPECT_EQ(battle->GetGameUser(false), battle->challenged.get());
    EXPECT_EQ(battle->GetPlayer(), battle->challenger.get());
    // This id belongs to neither side. GetPlayer still answers from localPlayer, but GetOpponent
    // works the side out anew, so both now return the challenger.
    User::currentUserId = -5;
    EXPECT_EQ(battle->GetPlayer(), battle->challenger.get());  // cached
    EXPECT_EQ(battle->GetOpponent(), battle->challenger.get());
    // An unknown id yields the challenged side rather than null. The explicit type is needed
    // because a plain int would convert equally well to the bool overload and make the call
    // ambiguous.
    EXPECT_EQ(battle->GetGameUser(std::int64_t{999}), battle->challenged.get());
    // SwitchTurn changed only turn; the first player comes from initialTurn and stays the same.
    EXPECT_EQ(battle->GetFirstPlayer(), battle->challenged.get());
}

// The local side is asked of the signed-in user each time (only GetPlayer keeps its answer), and
// while no id is known the session's user is looked up.
TEST_F(GameInstanceTest, TheLocalSideFollowsTheSignedInUser) {
    // One battle can serve all the cases because GetPlayer, which would fix the local side, is not
    // called on it.
    const auto battle = sample::buildBattle(sample::gameBody());
    ASSERT_TRUE(battle);
    GameUser* sideA = battle->challenger.get();
    GameUser* sideB = battle->challenged.get();
    const std::int64_t a = sideA->userId(), b = sideB->userId();
    struct Case {
        std::int64_t signedIn;
        std::int64_t sessionUser;  // -1: no session
        GameUser* opponent;
        Turn turn;
    };
    // In the third row the session's user stands in for the missing id and gives the same result
    // as the first row. In the last row nobody is known, and the local side counts as the
    // challenged one.
    const std::vector<Case> cases = {
        {.signedIn = a, .sessionUser = -1, .opponent = sideB, .turn = Turn::CHALLENGER},
        {.signedIn = b, .sessionUser = -1, .opponent = sideA, .turn = Turn::CHALLENGED},
        {.signedIn = -1, .sessionUser = a, .opponent = sideB, .turn = Turn::CHALLENGER},
        {.signedIn = -1, .sessionUser = -1, .opponent = sideA, .turn = Turn::CHALLENGED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.signedIn) + " / " + std::to_string(c.sessionUser));
        // Without this the user stored by the third case would still be found in the fourth, which
        // expects no session.
        DataStore::session().clear();
        if (c.sessionUser >= 0) {
            auto user = std::make_shared<User>();
            user->id = c.sessionUser;
            auto status = std::make_shared<UserLoginStatus>();
            status->user = user;
            DataStore::session().UpdateOrAddData(status);
        }
        User::currentUserId = c.signedIn;
        EXPECT_EQ(battle->GetOpponent(), c.opponent);
        EXPECT_EQ(battle->GetPlayerTurn(), c.turn);
    }
}

TEST_F(GameInstanceTest, SlotPositionsAndCardPlacement) {
    const auto battle = sample::buildBattle(sample::gameBody());
    ASSERT_TRUE(battle);
    const auto card = battle->challenger->pileCards[0];
    // With eight hand slots, index 8 is one past the end. The three refused placements must return
    // null and leave the hand empty, which the free slot 0 below confirms.
    EXPECT_EQ(battle->AddCardToSlot(card, SlotType::CHALLENGER_HAND, 8), nullptr);
    EXPECT_EQ(battle->AddCardToSlot(card, SlotType::CHALLENGER_HAND, -1), nullptr);
    EXPECT_EQ(battle->AddCardToSlot(card, static_cast<SlotType>(42), 0), nullptr);
    EXPECT_EQ(battle->NextAvailableHandSlot(SlotType::CHALLENGER_HAND), 0);
    // Fills slots 0 and 1 with other pile cards, so the next free slot is 2.
    for (int i = 0; i < 2; ++i)
        battle->AddCardToSlot(battle->challenger->pileCards[static_cast<std::size_t>(i + 1)],
                              SlotType::CHALLENGER_HAND, i);
    EXPECT_EQ(battle->NextAvailableHandSlot(SlotType::CHALLENGER_HAND), 2);
    // Set by hand so that the placement has something to clear: a hand slot turns inPlay off and a
    // field slot turns it on again.
    card->inPlay = true;
    EXPECT_EQ(battle->AddCardToSlot(card, SlotType::CHALLENGER_HAND, 4)->id, "aH4");
    EXPECT_FALSE(card->inPlay);
    battle->AddCardToSlot(card, SlotType::CHALLENGED_SLOT, 3);
    EXPECT_TRUE(card->inPlay);
    // The card came from the challenger's pile, but the owner found is the side whose field slot
    // it now occupies.
    EXPECT_EQ(battle->GetCardOwner(card->id), battle->challenged.get());
    EXPECT_EQ(battle->GetHandCardSlot("bH1")->slotArea, SlotArea::HAND);
}

TEST_F(GameInstanceTest, SearchOrdersByCardId) {
    const auto battle = sample::buildBattle(sample::gameBody());
    ASSERT_TRUE(battle);
    auto& a = *battle->challenger;
    auto& b = *battle->challenged;

    // A card only in a revealed slot is in play for one search and not for the other.
    const auto revealed = a.pileCards[0];
    a.revealedSlots[1]->card = revealed;
    EXPECT_EQ(battle->GetCardInPlay(revealed->id), revealed);
    EXPECT_FALSE(battle->isCardInPlay(revealed->id));
    // Equipment is the reverse of the revealed card: isCardInPlay counts it, while GetCardInPlay
    // does not return it.
    const std::string equipmentId = a.champion()->equipmentInstances[0]->id;
    EXPECT_EQ(battle->GetCardInPlay(equipmentId), nullptr);
    EXPECT_TRUE(battle->isCardInPlay(equipmentId));

    // The same equipment id on both sides: the two lookups start on different sides.
    b.champion()->equipmentInstances[0]->id = equipmentId;
    // GetEquipmentById meets the challenged side's equipment first, whereas GetEquipmentOwner
    // starts with the challenger. With an id held twice, the two answers therefore belong to
    // different sides.
    EXPECT_EQ(battle->GetEquipmentById(equipmentId), b.champion()->equipmentInstances[0]);
    EXPECT_EQ(battle->GetEquipmentOwner(equipmentId), &a);

    // The mulligan search covers the top three cards of the pile: index 2 is found and index 3 is
    // not.
    EXPECT_EQ(battle->GetMulliganCard(&a, a.pileCards[2]->id), a.pileCards[2]);
    EXPECT_EQ(battle->GetMulliganCard(&a, a.pileCards[3]->id), nullptr);
    // GetCard also reaches cards that are still in a pile.
    EXPECT_EQ(battle->GetCard(b.pileCards[5]->id), b.pileCards[5]);
    EXPECT_EQ(battle->GetChampion("bhero"), b.championShared());
    EXPECT_EQ(battle->GetRelicById("arelic1"), a.champion()->relicInstances[1]);
    EXPECT_EQ(battle->GetSlotByCardId("bhero"), b.slots[0]);
    // The challenger's cards come first. The card put in a revealed slot above and the equipment
    // are not listed.
    EXPECT_EQ(battle->getCardIdsInPlay(), (std::vector<std::string>{"ahero", "bhero"}));
}

TEST_F(GameInstanceTest, ActionQueue) {
    const auto battle = sample::buildBattle(sample::gameBody());
    ASSERT_TRUE(battle);
    auto first = std::make_shared<BattleAction>(), second = std::make_shared<BattleAction>(),
         third = std::make_shared<BattleAction>();
    // A null action is dropped, both here and inside the list given to AddActions, so three
    // entries remain in the queue.
    battle->AddAction(nullptr);
    battle->AddAction(first);
    // InsertAction puts the action at the front, ahead of the one added earlier.
    battle->InsertAction(second);
    const std::vector<std::shared_ptr<BattleAction>> more{nullptr, third};
    battle->AddActions(&more);
    EXPECT_EQ(battle->actions, (BattleActionQueue{second, first, third}));
    // Queuing an action also ties it to this battle.
    EXPECT_EQ(third->gameInstance, battle.get());
    battle->moveActionToTheBeginning(third);
    // An action that is not in the queue is not added by the move, and the order of the others
    // stays as it was.
    battle->moveActionToTheBeginning(std::make_shared<BattleAction>());
    EXPECT_EQ(battle->actions, (BattleActionQueue{third, second, first}));
}

}  // namespace
}  // namespace qm
