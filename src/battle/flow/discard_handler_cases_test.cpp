// Draws, discards, void moves, boomerangs and removals, as queued steps and returned actions.
#include <gtest/gtest.h>

#include <set>

#include "battle/flow/template_run.h"
#include "battle/rules/handlers/discard_handler.h"
#include "battle/rules/handlers/gain_card_handler.h"
#include "engine/log_capture.h"

namespace qm {
namespace {

// Runs one ability template on a small board and reads back the discards it left in the battle's
// action list.
struct Move : fixture::TemplateRun {
    using TemplateRun::TemplateRun;
    // Keeps the order of the action list and skips other action types through the cast. A discard
    // without a slot reads as "none" and a slot without an id as "?", so an odd action shows up in
    // the comparison instead of crashing it.
    std::vector<std::string> discardedSlots() const {
        std::vector<std::string> out;
        for (const auto& a : board.battle->actions)
            if (const auto* d = dynamic_cast<const DiscardCardAction*>(a.get()))
                out.push_back(d->slot ? d->slot->id.value_or("?") : "none");
        return out;
    }
};

// The JSON keys are slot indices: kHandOf(3) fills bH0, bH1 and bH2, next to one card on aF1 and
// one on bF2. With 0 the hand stays an empty object.
const Json kHandOf(int cards) {
    Json hand = Json::object();
    for (int i = 0; i < cards; ++i)
        hand[std::to_string(i)] = Json::object();
    return {{"a", {{"field", {{"1", Json::object()}}}}},
            {"b", {{"hand", hand}, {"field", {{"2", Json::object()}}}}}};
}

// Aimed at bF0, the template picks from that side's hand. The hand caps the count: value 2 with
// one card gives one discard.
TEST(DiscardHandler, RandomDiscardFromTheChampionsHand) {
    const Json cases = Json::parse(R"([
     {"name": "one card: taken without a number", "hand": 1, "value": 2, "discards": 1, "draws": 0},
     {"name": "three cards, two discards: two numbers", "hand": 3, "value": 2, "discards": 2, "draws": 2},
     {"name": "empty hand: nothing", "hand": 0, "value": 2, "discards": 0, "draws": 0}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        Move m(kHandOf(c["hand"]), "DISCARD", c["value"].get<double>());
        const HandlerResult r = m.run(m.board.slot("bF0"));
        const auto slots = m.discardedSlots();
        ASSERT_EQ(slots.size(), c["discards"].get<std::size_t>());
        // A set drops duplicates, so equal sizes prove that no hand slot was picked twice.
        EXPECT_EQ(std::set<std::string>(slots.begin(), slots.end()).size(), slots.size());
        for (const auto& s : slots)
            EXPECT_EQ(s.substr(0, 2), "bH");
        // A lone candidate must use no random value, because an extra one would shift each later
        // random choice of the battle.
        EXPECT_EQ(m.board.ctx->rng->getIntsCount(), c["draws"].get<int>());
        // An empty hand returns the empty alternative; a run that discarded something returns -1.
        if (slots.empty())
            EXPECT_TRUE(std::holds_alternative<std::monostate>(r));
        else
            EXPECT_EQ(std::get<std::int32_t>(r), -1);
    }
}

// The aimed slot decides the path: a hand slot is discarded as an action, a field slot does
// nothing even with three cards in hand, and a pile card goes through the command queue.
TEST(DiscardHandler, AimedDiscards) {
    Move hand(kHandOf(3), "DISCARD", 1);
    EXPECT_EQ(std::get<std::int32_t>(hand.run(hand.board.slot("bH1"))), -1);
    EXPECT_EQ(hand.discardedSlots(), std::vector<std::string>{"bH1"});

    Move field(kHandOf(3), "DISCARD", 1);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(field.run(field.board.slot("bF2"))));
    EXPECT_TRUE(field.board.battle->actions.empty());
    EXPECT_TRUE(field.board.ctx->queue.empty());

    // A card of the draw pile is discarded from the pile, through an add-action command.
    Move pile(Json::parse(R"({"b": {"pile": [{}, {}]}})"), "DISCARD", 1);
    // A pile card sits in no real slot, so a fake one carries the second pile card to the handler.
    const CardSlotPtr fake =
        CardSlot::CreateFakeSlot(0, pile.board.b->userId(), pile.board.b->pileCards[1]);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(pile.run(fake)));
    // The discard is only a queued command at this point; it has to be drained before a played
    // action can be inspected.
    EXPECT_EQ(pile.board.ctx->describeQueue(), std::vector<std::string>{"AddAction"});
    pile.board.ctx->drain();
    ASSERT_EQ(pile.board.ctx->playedActions.size(), 1u);
    const auto* d = dynamic_cast<const DiscardCardAction*>(pile.board.ctx->playedActions[0].get());
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->from, DiscardCardAction::From::PILE);
    EXPECT_EQ(d->side, pile.board.b);
}

TEST(DiscardHandler, QueuedMoves) {
    // The user id is known only once a board exists, so the table writes B and this supplies the
    // number.
    const auto b = [](const fixture::Board& board) { return std::to_string(board.b->userId()); };
    const Json cases = Json::parse(R"([
     {"template": "DRAW", "value": 2, "queue": ["DrawCardToHandSlot B", "DrawCardToHandSlot B"]},
     {"template": "DRAW", "value": 0, "queue": []},
     {"template": "DRAW_VOID", "value": 2, "queue": ["VoidDraw B", "VoidDraw B"]},
     {"template": "BOOMERANG", "value": 1,
      "queue": ["RunCardSlotAbilities REMOVED bF2", "Boomerang B bF2", "ExecuteBattleActions"]},
     {"template": "REMOVE", "value": 1,
      "queue": ["RunCardSlotAbilities REMOVED bF2", "RemoveCard bF2", "ExecuteBattleActions"]},
     {"template": "DISCARD_VOID", "value": 1, "queue": ["AddAction"], "from": "void"},
     {"template": "DISCARD_PILE", "value": 1, "queue": ["AddAction"], "from": "pile"}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dump());
        Move m(kHandOf(1), c["template"], c["value"].get<double>());
        EXPECT_TRUE(std::holds_alternative<std::monostate>(m.run(m.board.slot("bF2"))));
        EXPECT_TRUE(m.board.battle->actions.empty());
        std::vector<std::string> expected;
        // Taken by value, because the placeholder is replaced in the copy and the table must stay
        // unchanged.
        for (std::string step : c["queue"]) {
            // The search is for a space and a capital B, so "Boomerang B bF2" becomes "Boomerang
            // <id> bF2" while the slot name bF2 is left alone.
            if (const auto at = step.find(" B"); at != std::string::npos)
                step.replace(at + 1, 1, b(m.board));
            expected.push_back(step);
            expected.push_back("ExecuteBattleActions");  // each inserted step is followed by one
        }
        // With true the description also lists the ExecuteBattleActions steps. BOOMERANG therefore
        // expects six entries: two commands with their followers, then the table's own
        // ExecuteBattleActions and its follower.
        EXPECT_EQ(m.board.ctx->describeQueue(true), expected);
        if (c.contains("from")) {
            m.board.ctx->drain();
            ASSERT_EQ(m.board.ctx->playedActions.size(), 1u);
            // The cast to a reference throws on any other action type, which fails the test here.
            const auto& d = dynamic_cast<const DiscardCardAction&>(*m.board.ctx->playedActions[0]);
            EXPECT_EQ(d.from, c["from"] == "void" ? DiscardCardAction::From::VOID
                                                  : DiscardCardAction::From::PILE);
            EXPECT_EQ(d.side, m.board.b);
        }
    }
}

// Each repetition queues its own command, and the filter's target area decides the location the
// card is shown coming from.
TEST(GainCardHandler, CommandsPerRepetitionAndSourceLocation) {
    const Json cases = Json::parse(R"([
     {"name": "fixed card, three times", "extra": {"summonAlly": "ally_ogre"}, "value": 3,
      "gains": 3, "location": "ABILITY_SOURCE"},
     {"name": "a filter over the last killed card shows it coming from there",
      "extra": {"summonAlly": "ally_ogre", "cardFilter": {"targetArea": "LAST_KILLED"}}, "value": 1,
      "gains": 1, "location": "LAST_KILLED"},
     {"name": "nothing to gain", "extra": {}, "value": 2, "gains": 0}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        Move m(kHandOf(0), "GAIN_CARD", c["value"].get<double>(), c["extra"]);
        EXPECT_TRUE(std::holds_alternative<std::monostate>(m.run(m.board.slot("aF1"))));
        const int gains = c["gains"];
        std::vector<std::string> expected;
        // One ExecuteBattleActions leads the whole batch, so three gains make 1 + 3 * 2 = 7
        // entries and no gain leaves the queue empty.
        if (gains > 0)
            expected.push_back("ExecuteBattleActions");
        // The row without gains has no "location" key, so the loop must not run for it.
        for (int i = 0; i < gains; ++i) {
            expected.push_back("GainCard ally_ogre " + c["location"].get<std::string>() + " " +
                               std::to_string(m.board.a->userId()) + " aF1");
            expected.push_back("ExecuteBattleActions");
        }
        EXPECT_EQ(m.board.ctx->describeQueue(true), expected);
        // A fixed card needs no random pick, even in the row that also has a filter.
        EXPECT_EQ(m.board.ctx->rng->getIntsCount(), 0);
    }
    EXPECT_EQ(GainCardHandler::GetSourceLocation(nullptr), GainCardSourceLocation::ABILITY_SOURCE);
}

// A filter alone costs one random value for each of the three repetitions, a fixed card costs
// none, and calculatedEveryTime brings the three picks back.
TEST(GainCardHandler, FilterPicksPerRepetitionUnlessTheCardIsFixed) {
    const Json filter = {{"objects", {"ALLY"}},
                         {"affiliation", "ANY"},
                         {"targetArea", "ALL"},
                         {"manaFrom", 1},
                         {"manaTo", 4}};
    const Json cases = Json::array(
        {Json{{"name", "picked three times"}, {"extra", {{"cardFilter", filter}}}, {"draws", 3}},
         Json{{"name", "a fixed card is not picked"},
              {"extra", {{"cardFilter", filter}, {"summonAlly", "ally_ogre"}}},
              {"draws", 0}},
         Json{
             {"name", "calculated every time picks despite a fixed card"},
             {"extra",
              {{"cardFilter", filter}, {"summonAlly", "ally_ogre"}, {"calculatedEveryTime", true}}},
             {"draws", 3}}});
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        Move m(kHandOf(0), "GAIN_CARD", 3, c["extra"]);
        m.run(m.board.slot("aF1"));
        const auto queue = m.board.ctx->describeQueue();
        ASSERT_EQ(queue.size(), 3u);
        // The pick is random, so either card passes; rfind from position 0 matches only at the
        // start of the step.
        for (const auto& step : queue)
            EXPECT_TRUE(step.rfind("GainCard ally_imp ", 0) == 0 ||
                        step.rfind("GainCard ally_ogre ", 0) == 0)
                << step;
        EXPECT_EQ(m.board.ctx->rng->getIntsCount(), c["draws"].get<int>());
        // The picked card must not be written back to the ability, or the next run would take it
        // for a fixed card and stop picking.
        EXPECT_EQ(m.ability->ability->summonAlly, c["extra"].value("summonAlly", std::string()));
    }
}

}  // namespace
}  // namespace qm
