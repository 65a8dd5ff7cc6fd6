// Placing a summoned ally: what the model records, and which play animation the screen is asked
// for, by side and origin of the card; and the hold of the queue while card details show.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/flow/actions/action_summon_card.h"
#include "battle/flow/battle_service_handler.h"
#include "battle/flow/commands/wait_for_card_details_command.h"
#include "battle/flow/rules_fixture.h"
#include "battle/flow/view/headless_battle_screen.h"
#include "engine/log_capture.h"
#include "engine/test_support.h"

namespace qm {
namespace {

// A rules context that is also the flow context, so the actions reach the battle, the screen and
// the game log through one controller.
class PlayContext : public TestBattleContext, public BattleFlowContext {
  public:
    // The base must receive the battle first, because flowGameInstance hands out the pointer
    // stored there. The view is only borrowed and has to outlive the context.
    PlayContext(std::shared_ptr<GameInstance> battle, BattleView* view)
        : TestBattleContext(std::move(battle)), view_(view) {}
    GameInstance* flowGameInstance() override { return gameInstance.get(); }
    BattleView* flowView() override { return view_; }
    BattleServiceHandler& commandQueue() override { return queue; }
    BattleServiceHandler queue{this};

  private:
    BattleView* view_;
};

// One complete battle with a recording screen. Member order matters: the host is created in the
// world's engine and the screen takes the host, so each must be declared after what it uses. The
// context comes last and is destroyed first.
struct Play {
    engine::testing::TestWorld world;
    FlowTaskHost* host = world.engine.createObject("Battle")->addComponent<FlowTaskHost>();
    HeadlessBattleScreen screen{host};
    fixture::Board board;
    std::unique_ptr<PlayContext> ctx;

    explicit Play(const Json& spec) : board(fixture::makeBoard(spec)) {
        ctx = std::make_unique<PlayContext>(board.battle, &screen);
    }
    // Plays the action to its completion; false when it did not complete.
    bool play(PlayableAction& action) {
        // The handler is added before StartAction because an action may complete inside that call.
        // The loop then allows up to 600 frames of 1/60 second, ten simulated seconds, and stops
        // early on completion.
        bool done = false;
        action.OnActionCompleted.add([&done](PlayableAction*) { done = true; });
        action.StartAction();
        for (int i = 0; i < 600 && !done; ++i)
            world.engine.step(1.0 / 60);
        return done;
    }
    // The screen operations, names only, without the bookkeeping ones.
    std::vector<std::string> operations() const {
        // A recorded call is cut at its first parenthesis, so arguments do not matter to the
        // comparison; an entry without one is kept whole. Order and repeats are preserved, so the
        // tests check the sequence as well as the set.
        std::vector<std::string> out;
        for (const auto& call : screen.calls) {
            const std::string name = call.substr(0, call.find('('));
            if (name != "hideEmptyHandSlots" && name != "markCardViewInPlay")
                out.push_back(name);
        }
        return out;
    }
};

// Each case runs a whole summon and compares the exact sequence of screen operations, then the
// model. "set" overrides fields of the card, "placed" defaults to true, and "played" says whether
// the summon must also count as a card played by the user.
TEST(ActionSummonCard, PlacementAndAnimationCases) {
    // Side "a" is the local player in the sample battle when it is the current user; the cases
    // name sides by role, so the table holds either way.
    const Json cases = Json::parse(R"([
     {"name": "the player's card dropped by gesture stays where it lies",
      "local": true, "hand": true, "set": {"summonedByUser": true, "executesFromUserAction": true},
      "want": ["PlayDropMinionAnimation", "clearPlayAnimation", "tutorialCardPlayed"],
      "played": true},
     {"name": "under autoplay the same card flies from the hand",
      "local": true, "hand": true, "autoplay": true,
      "set": {"summonedByUser": true, "executesFromUserAction": true},
      "want": ["PutCardInDragPanel", "ApplyZoomIn", "PlayDropMinionAnimation",
               "clearPlayAnimation", "tutorialCardPlayed"],
      "played": true},
     {"name": "the player's card played by the computer flies",
      "local": true, "hand": true, "set": {"summonedByUser": true},
      "want": ["PutCardInDragPanel", "ApplyZoomIn", "PlayDropMinionAnimation",
               "clearPlayAnimation", "tutorialCardPlayed"],
      "played": true},
     {"name": "an enemy card from the hand is turned over, zoomed, detailed and flown",
      "local": false, "hand": true, "set": {"summonedByUser": true},
      "want": ["showPlayCardBack", "SetupBattleZoom", "releaseCardFromBack", "showCardDetails",
               "hideCardDetails", "ApplyZoomIn", "PlayDropMinionAnimation", "clearPlayAnimation",
               "tutorialCardPlayed"],
      "played": true},
     {"name": "an enemy ally summoned by an ability gets a new view and drops at once",
      "local": false, "hand": false, "noView": true,
      "want": ["GetNewCard", "PlayDropMinionAnimation", "clearPlayAnimation",
               "tutorialCardPlayed"],
      "played": false},
     {"name": "a living card in the slot refuses the summon", "local": true, "hand": true,
      "occupied": true, "set": {"summonedByUser": true},
      "warning": "Summon card failed because the slot is already full",
      "want": ["tutorialCardPlayed"], "placed": false},
     {"name": "a consuming card takes an occupied slot", "local": true, "hand": true,
      "occupied": true, "consume": true, "set": {"summonedByUser": true},
      "want": ["PutCardInDragPanel", "ApplyZoomIn", "PlayDropMinionAnimation",
               "clearPlayAnimation", "tutorialCardPlayed"],
      "played": true}
    ])");
    for (const auto& c : cases) {
        SCOPED_TRACE(c["name"].get<std::string>());
        // Work out the sides first: which of a/b is the local player.
        Play probe(Json::object());
        // Maps the role to a side: if "a" is local, a local case uses "a" and an enemy case "b";
        // if "b" is local, the two swap.
        const bool aIsLocal = probe.board.battle->GetPlayer() == probe.board.a;
        const std::string side = c["local"].get<bool>() == aIsLocal ? "a" : "b";
        const std::string other = side == "a" ? "b" : "a";

        Json card = {{"card", "ally_ogre"}, {"id", "new"}, {"set", c.value("set", Json::object())}};
        // Gives the card a changed cost, so that the reset to the template's mana can be told from
        // a cost left alone.
        card["set"]["manaCost"] = 9;
        Json spec = {{side, Json::object()}, {other, Json::object()}};
        if (c.value("hand", false))
            spec[side]["hand"] = {{"0", card}};
        // This assignment replaces the whole field object, so the neighbour in slot 1 has to be
        // added after it.
        if (c.value("occupied", false))
            spec[side]["field"] = {{"2", {{"id", "old"}}}};
        spec[side]["field"]["1"] = {{"id", "mate"}};
        Play p(spec);
        p.screen.autoplay = c.value("autoplay", false);
        GameUser* owner = p.board.side(side);
        GameUser* enemy = p.board.side(other);
        // Leaves an older entry with the enemy, so the checks below can see whether the summon
        // cleared it or left it.
        enemy->setLastPlayed(fixture::makeCard(Json::object(), "stale"));
        // A card that is not in the hand is built on its own and belongs to no slot until the
        // action places it.
        CardInstancePtr summoned = c.value("hand", false) ? p.board.slot(side + "H0")->card
                                                          : fixture::makeCard(card, "new");
        // The CONSUME ability is what lets the card past the occupied slot; the case otherwise
        // resembles the refused one.
        if (c.value("consume", false))
            summoned->AddAttachedAbility(fixture::makeAbility(
                p.board,
                {{"name", "Devour"}, {"templateName", "DAMAGE"}, {"executionTime", "CONSUME"}},
                side + "H0", false));
        // Makes the screen report no view for this card, which sends the action through GetNewCard
        // and the direct drop instead of the hand animation.
        if (c.value("noView", false))
            p.screen.missingCardViews.insert("new");
        const CardSlotPtr target = p.board.slot(side + "F2");

        // Capturing starts after the setup, so the lines searched below come from the action's
        // run.
        engine::LogCapture log;
        ActionSummonCard action(p.ctx.get(), owner, summoned, target);
        ASSERT_TRUE(p.play(action));
        EXPECT_EQ(p.operations(), c["want"].get<std::vector<std::string>>());

        if (c.contains("warning")) {
            const auto lines = log.lines();
            EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
                return l.find(c["warning"].get<std::string>()) != std::string::npos;
            }));
        }
        // A refused summon must leave everything as it was: the old card in the slot, the cost at
        // 9 and the new card out of play. The case has no "played" entry, so the loop has to move
        // on before that key is read.
        if (!c.value("placed", true)) {
            EXPECT_EQ(target->card->id, "old");
            EXPECT_EQ(summoned->manaCost, 9);
            EXPECT_FALSE(summoned->inPlay);
            continue;
        }
        // For the consuming card this also shows that the previous occupant was replaced.
        EXPECT_EQ(target->card, summoned);
        EXPECT_TRUE(summoned->inPlay);
        EXPECT_EQ(summoned->manaCost, summoned->card->mana);
        const auto* attacking = dynamic_cast<CardInstanceAttack*>(summoned.get());
        ASSERT_NE(attacking, nullptr);
        EXPECT_TRUE(attacking->summoningSickness);
        EXPECT_TRUE(attacking->recentlySummoned);
        EXPECT_EQ(owner->lastSummoned->card, summoned);
        // An index of -1 means the card is no longer in the hand; for the ability's card, which
        // never was there, it holds from the start.
        EXPECT_EQ(owner->getHandSlotIndex(summoned.get()), -1);
        const bool played = c["played"].get<bool>();
        // The records themselves exist even when cleared; clearing sets the card inside to null.
        // The pointers are therefore checked first, and then the cards.
        ASSERT_TRUE(owner->lastPlayed && enemy->lastPlayed);
        // All three follow "played". When it is true the owner's record holds the card, the
        // enemy's is emptied and the log has a move; when false the enemy keeps its stale card and
        // no move is logged.
        EXPECT_EQ(owner->lastPlayed->card == summoned, played);
        EXPECT_EQ(enemy->lastPlayed->card == nullptr, played);
        EXPECT_EQ(p.board.battle->log.lastMove != nullptr, played);
    }
}

// Runs the same summon with the champion's flag off and on, so the first pass gives the baseline
// for the second.
TEST(ActionSummonCard, DoubleWarcryDoublesCreateAbilities) {
    for (const bool warcry : {false, true}) {
        SCOPED_TRACE(warcry);
        Play p(Json::parse(R"({"a": {"hand": {"0": {"id": "new"}}}})"));
        p.board.a->champion()->doubleWarcry = warcry;
        const CardInstancePtr card = p.board.slot("aH0")->card;
        card->AddAttachedAbility(fixture::makeAbility(
            p.board, {{"name", "Cry"}, {"templateName", "DAMAGE"}, {"executionTime", "CREATE"}},
            "aH0", false));
        // An ability with another execution time serves as the control: it must not be copied.
        card->AddAttachedAbility(fixture::makeAbility(
            p.board, {{"name", "Hit"}, {"templateName", "DAMAGE"}, {"executionTime", "END_TURN"}},
            "aH0", false));
        ActionSummonCard action(p.ctx.get(), p.board.a, card, p.board.slot("aF3"));
        ASSERT_TRUE(p.play(action));
        const auto creates = std::count_if(
            card->attachedAbilities.begin(), card->attachedAbilities.end(),
            [](const AbilityInstancePtr& a) {
                return a->ability && a->ability->executionTime == ExecutionTime::CREATE;
            });
        // Without the flag there is one CREATE ability out of two in total; with it there are two
        // out of three, so the extra one is the CREATE copy.
        EXPECT_EQ(creates, warcry ? 2 : 1);
        EXPECT_EQ(card->attachedAbilities.size(), warcry ? 3u : 2u);
    }
}

// A null slot must still complete the action, or whatever waits for it would never go on. The card
// stays at index 0 of the hand because the refusal comes before any change to the model.
TEST(ActionSummonCard, MissingSlotWarnsAndCompletes) {
    Play p(Json::parse(R"({"a": {"hand": {"0": {"id": "new"}}}})"));
    engine::LogCapture log;
    ActionSummonCard action(p.ctx.get(), p.board.a, p.board.slot("aH0")->card, nullptr);
    ASSERT_TRUE(p.play(action));
    const auto lines = log.lines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
        return l.find("Summon failed because the slot is null") != std::string::npos;
    }));
    EXPECT_EQ(p.board.a->getHandSlotIndex(p.board.slot("aH0")->card.get()), 0);
}

// With no details showing, the command finishes inside Execute. With details showing it stays
// unfinished through three frames, and finishes only after they are hidden.
TEST(WaitForCardDetailsCommand, HoldsTheQueueWhileDetailsShow) {
    for (const bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        Play p(Json::object());
        p.screen.detailsShown = shown;
        auto wait = std::make_shared<WaitForCardDetailsCommand>(*p.ctx);
        wait->Execute();
        EXPECT_EQ(wait->IsFinished(), !shown);
        // Stepping repeatedly shows that the wait depends on the details and does not run out
        // after a frame or so.
        for (int i = 0; i < 3; ++i)
            p.world.engine.step(1.0 / 60);
        EXPECT_EQ(wait->IsFinished(), !shown);
        p.screen.detailsShown = false;
        // Two frames leave the command time to notice that the details are gone; in the pass
        // without details it had already finished.
        p.world.engine.step(1.0 / 60);
        p.world.engine.step(1.0 / 60);
        EXPECT_TRUE(wait->IsFinished());
    }
}

}  // namespace
}  // namespace qm
